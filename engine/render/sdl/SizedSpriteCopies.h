#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/ScaledSpriteCache.h"

namespace engine::sdl {

// The software renderer's copies of sprites made at the size they are drawn, kept in a
// ScaledSpriteCache and trimmed to their visible pixels. With an off-screen target they are
// run-length encoded surfaces blitted straight onto it, so transparent runs cost nothing and
// opaque runs are plain copies; in a window they are textures the renderer draws.
class SizedSpriteCopies {
public:
    // `renderer` draws into `target` (the off-screen surface; nullptr in a window). Copies are
    // made in `format`; `newId` hands out ids from the back end's texture id space.
    SizedSpriteCopies(SDL_Renderer* renderer, SDL_Surface* target, Uint32 format, size_t byteBound,
                      std::function<TextureId()> newId);
    ~SizedSpriteCopies();
    SizedSpriteCopies(const SizedSpriteCopies&) = delete;
    SizedSpriteCopies& operator=(const SizedSpriteCopies&) = delete;

    // The copy of `sprite` at `width` x `height` pixels (mirrored when asked), made on first
    // use and marked as used in `frame`; texture 0 when SDL cannot make it.
    SpriteImage Get(const Sprite& sprite, int width, int height, bool mirrored, long frame);
    // The texture of a texture copy; nullptr for other ids.
    SDL_Texture* Texture(TextureId id) const;
    // True when `id` is a surface copy, drawn by Blit instead of the renderer.
    bool IsSurfaceCopy(TextureId id) const { return surfaces_.count(id) != 0; }
    // Draws rectangles of surface copy `id` onto the target after everything the renderer has
    // queued: 4 vertices a rectangle, corners 0 and 2 opposite, the colour of corner 0 tinting.
    void Blit(TextureId id, const RenderVertex* vertices, int vertexCount);
    // Frees every copy.
    void Clear() { cache_.Clear(); }
    // Frees the copies of sprites that no longer exist.
    void DropDead();
    const ScaledSpriteCache& Cache() const { return cache_; }

private:
    // Keeps the `visible` part of `rgba` (rows `width` pixels long) as a new copy; 0 on failure.
    TextureId Keep(const std::vector<uint8_t>& rgba, int width, const SDL_Rect& visible);
    void Release(TextureId id);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    Uint32 format_;
    std::function<TextureId()> newId_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unordered_map<TextureId, SDL_Surface*> surfaces_;
    // Last: cleared (releasing into the maps above) before they go.
    ScaledSpriteCache cache_;
};

}  // namespace engine::sdl
