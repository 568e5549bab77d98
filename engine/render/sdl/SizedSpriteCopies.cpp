#include "engine/render/sdl/SizedSpriteCopies.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/SpriteScaler.h"
#include "engine/render/sdl/TextureUpload.h"
#include "engine/scene/ObjectTable.h"

namespace engine::sdl {
namespace {

// The smallest rectangle holding every pixel of `rgba` that is not fully transparent; one
// transparent pixel when none shows.
SDL_Rect VisibleBounds(const std::vector<uint8_t>& rgba, int width, int height) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

SizedSpriteCopies::SizedSpriteCopies(SDL_Renderer* renderer, SDL_Surface* target, Uint32 format, size_t byteBound,
                                     std::function<TextureId()> newId)
    : renderer_(renderer),
      target_(target),
      format_(format),
      newId_(std::move(newId)),
      cache_(byteBound, [this](TextureId id) { Release(id); }) {}

SizedSpriteCopies::~SizedSpriteCopies() { cache_.Clear(); }

SpriteImage SizedSpriteCopies::Get(const Sprite& sprite, int width, int height, bool mirrored, long frame) {
    const ScaledSpriteKey key{sprite.GetId(), width, height, mirrored};
    if (const SpriteImage* kept = cache_.Find(key, sprite.Revision(), frame)) return *kept;
    const std::vector<uint8_t> pixels =
        SpriteScaler::Scale(sprite.Pixels().data(), sprite.Width(), sprite.Height(), width, height, mirrored);
    const SDL_Rect visible = VisibleBounds(pixels, width, height);
    SpriteImage image;
    image.texture = Keep(pixels, width, visible);
    if (!image.texture) return {};
    image.mirrored = mirrored;
    image.trimLeft = visible.x;
    image.trimTop = visible.y;
    image.trimRight = width - visible.x - visible.w;
    image.trimBottom = height - visible.y - visible.h;
    cache_.Insert(key, sprite.Revision(), image, static_cast<size_t>(visible.w) * static_cast<size_t>(visible.h) * 4,
                  frame);
    return image;
}

TextureId SizedSpriteCopies::Keep(const std::vector<uint8_t>& rgba, int width, const SDL_Rect& visible) {
    const uint8_t* first = &rgba[(static_cast<size_t>(visible.y) * static_cast<size_t>(width) + visible.x) * 4];
    if (target_) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, visible.w, visible.h, 32, format_);
        if (!surface) return 0;
        SDL_ConvertPixels(visible.w, visible.h, SDL_PIXELFORMAT_RGBA32, first, width * 4, format_, surface->pixels,
                          surface->pitch);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(surface, 1);
        const TextureId id = newId_();
        surfaces_[id] = surface;
        return id;
    }
    SDL_Texture* texture = CreateBlendedTexture(renderer_, format_, visible.w, visible.h);
    if (!texture) return 0;
    UpdateFromRgba(texture, nullptr, first, width * 4);
    const TextureId id = newId_();
    textures_[id] = texture;
    return id;
}

SDL_Texture* SizedSpriteCopies::Texture(TextureId id) const {
    const auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void SizedSpriteCopies::Blit(TextureId id, const RenderVertex* vertices, int vertexCount) {
    const auto it = surfaces_.find(id);
    if (it == surfaces_.end() || !target_) return;
    SDL_Surface* surface = it->second;
    // What the renderer queued lies under these copies.
    SDL_RenderFlush(renderer_);
    for (int i = 0; i + 3 < vertexCount; i += 4) {
        const RenderVertex& a = vertices[i];
        const RenderVertex& c = vertices[i + 2];
        SDL_Rect at{static_cast<int>(std::min(a.x, c.x)), static_cast<int>(std::min(a.y, c.y)), surface->w, surface->h};
        const bool tinted = a.r != 255 || a.g != 255 || a.b != 255 || a.a != 255;
        // A tint switches the encoded fast path off for this blit only.
        if (tinted) {
            SDL_SetSurfaceColorMod(surface, a.r, a.g, a.b);
            SDL_SetSurfaceAlphaMod(surface, a.a);
        }
        SDL_BlitSurface(surface, nullptr, target_, &at);
        if (tinted) {
            SDL_SetSurfaceColorMod(surface, 255, 255, 255);
            SDL_SetSurfaceAlphaMod(surface, 255);
        }
    }
}

void SizedSpriteCopies::DropDead() {
    cache_.ForgetSprites([](ObjectId sprite) { return ObjectTable::Find(sprite) == nullptr; });
}

void SizedSpriteCopies::Release(TextureId id) {
    if (const auto s = surfaces_.find(id); s != surfaces_.end()) {
        SDL_FreeSurface(s->second);
        surfaces_.erase(s);
    }
    if (const auto t = textures_.find(id); t != textures_.end()) {
        SDL_DestroyTexture(t->second);
        textures_.erase(t);
    }
}

}  // namespace engine::sdl
