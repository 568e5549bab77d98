/*
 * Copies sprite pixels into SDL textures and answers with a texture id and the part of that
 * texture to draw. Get finds the entry by sprite id and calls Upload only when there is no image
 * yet or the revision differs. Upload asks Pack for room in a shared page and falls back to a
 * texture of the sprite's own. Pages are only appended, so the page index kept in an entry stays
 * valid as long as the atlas.
 */
#include "engine/render/sdl/SpriteAtlas.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/render/sdl/TextureUpload.h"
#include "engine/scene/ObjectTable.h"

namespace engine::sdl {
namespace {

// Turns a pixel rectangle into texture fractions: x 514, width 512 on a 2048 page gives 514/2048
// to 1026/2048, about 0.251 to 0.501.
SpriteImage ImageOf(TextureId id, const SDL_Rect& rect, int textureWidth, int textureHeight) {
    const auto w = static_cast<float>(textureWidth);
    const auto h = static_cast<float>(textureHeight);
    return {id, static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h, static_cast<float>(rect.x + rect.w) / w,
            static_cast<float>(rect.y + rect.h) / h};
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, Uint32 format, std::function<TextureId(SDL_Texture*)> registerTexture)
    : renderer_(renderer), format_(format), registerTexture_(std::move(registerTexture)) {}

SpriteAtlas::~SpriteAtlas() {
    for (Page& page : pages_) {
        if (page.texture) SDL_DestroyTexture(page.texture);
    }
    for (auto& [id, entry] : entries_) {
        if (entry.own) SDL_DestroyTexture(entry.own);
    }
}

int SpriteAtlas::AddPage() {
    Page page;
    page.texture = CreateBlendedTexture(renderer_, format_, kPageSize, kPageSize);
    if (!page.texture) return -1;
    // New textures hold undefined pixels; the gaps between sprites must be clear.
    const std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    UpdateFromRgba(page.texture, nullptr, clear.data(), kPageSize * 4);
    page.id = registerTexture_(page.texture);
    pages_.push_back(page);
    return static_cast<int>(pages_.size()) - 1;
}

bool SpriteAtlas::Pack(int width, int height, int& pageIndex, SDL_Rect& rect) {
    if (width > kMaxPacked || height > kMaxPacked) return false;
    if (pages_.empty() && AddPage() < 0) return false;
    Page* page = &pages_.back();
    // Three 512-wide sprites leave the cursor at 3 * 514 = 1542; a fourth would end at 2054, past
    // 2048, so it opens a new shelf. This must precede the height test, which needs the final
    // shelfY.
    if (page->cursorX + width > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->cursorX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + height > kPageSize) {
        if (AddPage() < 0) return false;
        // AddPage may have reallocated pages_, so the old pointer is stale.
        page = &pages_.back();
    }
    rect = {page->cursorX, page->shelfY, width, height};
    page->cursorX += width + kGap;
    page->shelfHeight = std::max(page->shelfHeight, height + kGap);
    pageIndex = static_cast<int>(pages_.size()) - 1;
    return true;
}

bool SpriteAtlas::Upload(const Sprite& sprite, Entry& entry) {
    const int w = sprite.Width();
    const int h = sprite.Height();
    // A same-size sprite overwrites its old pixels, keeping its id and coordinates; the last
    // condition rules out entries that hold no storage yet.
    const bool fitsOldSlot = entry.rect.w == w && entry.rect.h == h && (entry.page >= 0 || entry.own);
    if (!fitsOldSlot) {
        if (entry.own) SDL_DestroyTexture(entry.own);
        entry.own = nullptr;
        entry.page = -1;
        int page = -1;
        SDL_Rect rect{0, 0, w, h};
        if (Pack(w, h, page, rect)) {
            entry.page = page;
            entry.rect = rect;
            entry.image = ImageOf(pages_[static_cast<size_t>(page)].id, rect, kPageSize, kPageSize);
        } else {
            entry.own = CreateBlendedTexture(renderer_, format_, w, h);
            if (!entry.own) return false;
            entry.rect = rect;
            entry.image = ImageOf(registerTexture_(entry.own), rect, w, h);
        }
    }
    SDL_Texture* target = entry.page >= 0 ? pages_[static_cast<size_t>(entry.page)].texture : entry.own;
    const SDL_Rect* area = entry.page >= 0 ? &entry.rect : nullptr;
    UpdateFromRgba(target, area, sprite.Pixels().data(), w * 4);
    // Recorded only after the pixels are handed over, so a failed texture creation is tried again
    // on the next Get.
    entry.revision = sprite.Revision();
    return true;
}

SpriteImage SpriteAtlas::Get(const Sprite& sprite) {
    if (sprite.Width() <= 0 || sprite.Height() <= 0) return {};
    Entry& entry = entries_[sprite.GetId()];
    if (entry.image.texture != 0 && entry.revision == sprite.Revision()) return entry.image;
    entry.sprite = sprite.GetId();
    if (!Upload(sprite, entry)) return {};
    return entry.image;
}

void SpriteAtlas::DropDead(const std::function<void(TextureId)>& forgetTexture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (ObjectTable::Find(it->first)) {
            ++it;
            continue;
        }
        // Packed sprites skip this, since other sprites may still draw from their page.
        if (it->second.own) {
            forgetTexture(it->second.image.texture);
            SDL_DestroyTexture(it->second.own);
        }
        it = entries_.erase(it);
    }
}

}  // namespace engine::sdl
