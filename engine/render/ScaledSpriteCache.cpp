/*
 * Keeps scaled copies in a list ordered by last use, with a map from key to list position. Find
 * moves a hit to the front, Insert adds there and then evicts from the back, and every removal
 * goes through Release, which keeps list, map and byte total in step. The map can store list
 * iterators because they stay valid while other entries move or go.
 */
#include "engine/render/ScaledSpriteCache.h"

#include <utility>

namespace engine {

size_t ScaledSpriteCache::KeyHash::operator()(const ScaledSpriteKey& k) const noexcept {
    size_t h = std::hash<ObjectId>{}(k.sprite);
    // Gives each part its own bits: the mirror flag bit 0, the height bits 1 to 32, the width bit
    // 33 and up. A mirrored 10 x 20 copy packs to (10 << 33) | 41.
    const uint64_t size = (static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 33) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(k.height)) << 1) | (k.mirrored ? 1u : 0u);
    h ^= std::hash<uint64_t>{}(size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

ScaledSpriteCache::ScaledSpriteCache(size_t byteBound, std::function<void(TextureId)> release)
    : byteBound_(byteBound), release_(std::move(release)) {}

ScaledSpriteCache::~ScaledSpriteCache() { Clear(); }

const SpriteImage* ScaledSpriteCache::Find(const ScaledSpriteKey& key, uint32_t revision, long frame) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    const Order::iterator entry = found->second;
    if (entry->revision != revision) {
        Release(entry);
        return nullptr;
    }
    entry->lastUsed = frame;
    // splice relinks the node without copying it, so the iterator in the map and the returned
    // image pointer stay good.
    order_.splice(order_.begin(), order_, entry);
    return &entry->image;
}

void ScaledSpriteCache::Insert(const ScaledSpriteKey& key, uint32_t revision, const SpriteImage& image, size_t bytes,
                               long frame) {
    // Without this the old node would stay in the list, its bytes still counted, with no key
    // leading to it.
    if (const auto old = entries_.find(key); old != entries_.end()) Release(old->second);
    order_.push_front(Entry{key, revision, image, bytes, frame});
    entries_[key] = order_.begin();
    bytes_ += bytes;
    EvictDownToBound(frame);
}

void ScaledSpriteCache::ForgetSprites(const std::function<bool(ObjectId)>& gone) {
    for (auto it = order_.begin(); it != order_.end();) {
        // Taken before Release, which erases the node that `it` points to.
        const auto next = std::next(it);
        if (gone(it->key.sprite)) Release(it);
        it = next;
    }
}

void ScaledSpriteCache::Clear() {
    while (!order_.empty()) Release(order_.begin());
}

void ScaledSpriteCache::Release(Order::iterator entry) {
    bytes_ -= entry->bytes;
    entries_.erase(entry->key);
    const TextureId texture = entry->image.texture;
    order_.erase(entry);
    if (release_) release_(texture);
}

// With a bound of 100, a 60-byte copy from an earlier frame and a 70-byte one from this frame
// total 130: the first goes and the second stays.
void ScaledSpriteCache::EvictDownToBound(long frame) {
    while (bytes_ > byteBound_ && !order_.empty()) {
        const auto oldest = std::prev(order_.end());
        // Everything older was evicted already: what is left was drawn this frame.
        if (oldest->lastUsed == frame) return;
        Release(oldest);
    }
}

}  // namespace engine
