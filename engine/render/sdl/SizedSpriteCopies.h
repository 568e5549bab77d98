#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/ScaledSpriteCache.h"
#include "engine/render/SpanImage.h"

namespace engine::sdl {

// The software renderer's copies of sprites made at the size they are drawn, kept in a
// ScaledSpriteCache and trimmed to their visible pixels. With an off-screen target they are
// SpanImages drawn straight onto it, so transparent runs cost nothing, opaque runs are plain
// copies and translucent ones are blended a few pixels at a time; in a window they are
// textures the renderer draws.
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
    // True when `id` is a copy drawn onto the target by Blit or Draw instead of the renderer.
    bool IsSurfaceCopy(TextureId id) const { return spans_.count(id) != 0; }
    // Draws rectangles of surface copy `id` onto the target after everything the renderer has
    // queued: 4 vertices a rectangle, corners 0 and 2 opposite, the colour of corner 0 tinting.
    // Returns the pixels written.
    long Blit(TextureId id, const RenderVertex* vertices, int vertexCount);
    // Draws `image` (a surface copy's) with its top left at (x, y), only the rows' parts in
    // `pieces` when given, after everything the renderer has queued; the pixels written.
    long Draw(const SpanImage& image, int x, int y, const uint8_t tint[4], const SpanImage::Piece* pieces,
              int pieceCount);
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
    std::unordered_map<TextureId, SpanImage> spans_;
    // Last: cleared (releasing into the maps above) before they go.
    ScaledSpriteCache cache_;
};

}  // namespace engine::sdl
