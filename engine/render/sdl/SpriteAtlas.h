#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/scene/ObjectId.h"

namespace engine::sdl {

// The back end's copies of sprites. Sprites up to kMaxPacked pixels a side are packed into
// shared atlas pages (shelf by shelf, with a transparent gap between neighbours), so a
// crowd of different characters draws from one texture and batches into few calls; larger
// ones get a texture of their own. Textures belong to `renderer` and die with the atlas.
class SpriteAtlas {
public:
    // `registerTexture` hands out the back end's id for a new SDL texture; textures are made
    // in `format` (the renderer's native one).
    SpriteAtlas(SDL_Renderer* renderer, Uint32 format, std::function<TextureId(SDL_Texture*)> registerTexture);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Where `sprite` is drawn from, uploading it on first use and when its revision changed.
    SpriteImage Get(const Sprite& sprite);
    // Frees the own textures of sprites that no longer exist (their atlas space is not
    // reused). `forgetTexture` is told every texture id let go.
    void DropDead(const std::function<void(TextureId)>& forgetTexture);

    static constexpr int kPageSize = 2048;
    static constexpr int kMaxPacked = 512;
    static constexpr int kGap = 2;

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        TextureId id = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    struct Entry {
        ObjectId sprite;
        uint32_t revision = 0;
        SpriteImage image;
        int page = -1;  // -1: own texture
        SDL_Texture* own = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
    };

    bool Pack(int width, int height, int& page, SDL_Rect& rect);
    bool Upload(const Sprite& sprite, Entry& entry);
    int AddPage();

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::function<TextureId(SDL_Texture*)> registerTexture_;
    std::vector<Page> pages_;
    std::unordered_map<ObjectId, Entry> entries_;
};

}  // namespace engine::sdl
