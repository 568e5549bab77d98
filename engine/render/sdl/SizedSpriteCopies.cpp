/*
 * Keeps sprites already scaled to their drawn size in a cache bounded by bytes. Get scales a
 * sprite, finds the part that shows and has Keep store it, as runs when there is a target surface
 * and as an SDL texture otherwise. Blit and Draw paint runs onto the target, while Texture gives
 * the caller a texture to draw itself. The cache is given Release as its way to free a copy by id.
 */
#include "engine/render/sdl/SizedSpriteCopies.h"

#include <algorithm>
#include <cstdint>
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
    // The edges start out crossed over, so the first visible pixel sets all four; `right` is still
    // -1 at the end when there was none.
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
    // The edges are inclusive, hence the added 1: columns 2 to 5 are 4 wide.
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

// Clearing in the body lets Release run while spans_ and textures_ still exist.
SizedSpriteCopies::~SizedSpriteCopies() { cache_.Clear(); }

SpriteImage SizedSpriteCopies::Get(const Sprite& sprite, int width, int height, bool mirrored, long frame) {
    const ScaledSpriteKey key{sprite.GetId(), width, height, mirrored};
    // The revision is passed along with the key, so a sprite whose pixels changed under the same
    // id is told apart from its old copy.
    if (const SpriteImage* kept = cache_.Find(key, sprite.Revision(), frame)) return *kept;
    const std::vector<uint8_t> pixels =
        SpriteScaler::Scale(sprite.Pixels().data(), sprite.Width(), sprite.Height(), width, height, mirrored);
    const SDL_Rect visible = VisibleBounds(pixels, width, height);
    SpriteImage image;
    image.texture = Keep(pixels, width, visible);
    if (!image.texture) return {};
    // This points into spans_, so it holds only until Release erases the entry.
    if (const auto it = spans_.find(image.texture); it != spans_.end()) image.spans = &it->second;
    image.mirrored = mirrored;
    image.trimLeft = visible.x;
    image.trimTop = visible.y;
    // The trims record how much was cut from each side: 40 pixels wide with 30 visible from column
    // 5 leaves 40 - 5 - 30 = 5 on the right.
    image.trimRight = width - visible.x - visible.w;
    image.trimBottom = height - visible.y - visible.h;
    // Only the trimmed pixels count towards the bound: 30 x 20 visible costs 2400 bytes.
    cache_.Insert(key, sprite.Revision(), image, static_cast<size_t>(visible.w) * static_cast<size_t>(visible.h) * 4,
                  frame);
    return image;
}

TextureId SizedSpriteCopies::Keep(const std::vector<uint8_t>& rgba, int width, const SDL_Rect& visible) {
    // Points at the first visible pixel inside the full-size picture. The full row length is
    // passed as the stride below, which steps over the cut columns.
    const uint8_t* first = &rgba[(static_cast<size_t>(visible.y) * static_cast<size_t>(width) + visible.x) * 4];
    if (target_) {
        // Pieces of rows are kept in 16 bits, far beyond any screen.
        if (visible.w > INT16_MAX || visible.h > INT16_MAX || target_->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // Id 0 makes Get return an empty image, and nothing is cached.
            return 0;
        }
        const TextureId id = newId_();
        spans_.emplace(id, SpanImage(first, visible.w, visible.h, width * 4));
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

long SizedSpriteCopies::Blit(TextureId id, const RenderVertex* vertices, int vertexCount) {
    const auto it = spans_.find(id);
    if (it == spans_.end() || !target_) return 0;
    long written = 0;
    // Reads four corners a quad, without indices. Corners 0 and 2 lie opposite each other, so
    // their smaller x and y give the top left whichever way round the quad is.
    for (int i = 0; i + 3 < vertexCount; i += 4) {
        const RenderVertex& a = vertices[i];
        const RenderVertex& c = vertices[i + 2];
        const uint8_t tint[4] = {a.r, a.g, a.b, a.a};
        written += Draw(it->second, static_cast<int>(std::min(a.x, c.x)), static_cast<int>(std::min(a.y, c.y)), tint,
                        nullptr, 0);
    }
    return written;
}

long SizedSpriteCopies::Draw(const SpanImage& image, int x, int y, const uint8_t tint[4],
                             const SpanImage::Piece* pieces, int pieceCount) {
    if (!target_) return 0;
    // What the renderer queued lies under these copies.
    SDL_RenderFlush(renderer_);
    // The pitch is in bytes, but rows are stepped in 4-byte pixels here.
    return image.Draw(static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h, x, y, tint,
                      pieces, pieceCount);
}

void SizedSpriteCopies::DropDead() {
    // Drops the copies of sprites whose id no longer leads to an object.
    cache_.ForgetSprites([](ObjectId sprite) { return ObjectTable::Find(sprite) == nullptr; });
}

// An id is in one of the two maps, depending on how Keep stored it; runs need no more than
// erasing, a texture has to be destroyed.
void SizedSpriteCopies::Release(TextureId id) {
    spans_.erase(id);
    if (const auto t = textures_.find(id); t != textures_.end()) {
        SDL_DestroyTexture(t->second);
        textures_.erase(t);
    }
}

}  // namespace engine::sdl
