#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/scene/ObjectId.h"

namespace engine {

// Which copy of a sprite: the sprite, the whole-pixel size it is drawn at, and whether it is
// mirrored left to right.
struct ScaledSpriteKey {
    ObjectId sprite;
    int width = 0;
    int height = 0;
    bool mirrored = false;

    bool operator==(const ScaledSpriteKey&) const = default;
};

// The back end's copies of sprites already scaled to the size they cover on screen, so that a
// software back end draws them as plain copies. Least recently used copies are released once
// the copies together pass `byteBound`, except those used in the current frame (their draws
// may still be queued): within one frame the bound may be passed, and the next insert after it
// brings the total back under. Knows nothing of the textures but their ids and sizes.
class ScaledSpriteCache {
public:
    // `release` is told every texture the cache lets go (evicted, stale or cleared).
    ScaledSpriteCache(size_t byteBound, std::function<void(TextureId)> release);
    ~ScaledSpriteCache();
    ScaledSpriteCache(const ScaledSpriteCache&) = delete;
    ScaledSpriteCache& operator=(const ScaledSpriteCache&) = delete;

    // The copy kept for `key` at sprite revision `revision`, marked as used in `frame`; nullptr
    // when there is none. A copy of an older revision is released and nullptr returned. The
    // pointer is good until the next Insert, Forget or Clear.
    const SpriteImage* Find(const ScaledSpriteKey& key, uint32_t revision, long frame);
    // Keeps `image` (its texture of `bytes` bytes) as the copy for `key`, used in `frame`, then
    // releases least recently used copies not used in `frame` while the total passes the bound.
    void Insert(const ScaledSpriteKey& key, uint32_t revision, const SpriteImage& image, size_t bytes, long frame);
    // Releases every copy of the sprites for which `gone(sprite)` is true.
    void ForgetSprites(const std::function<bool(ObjectId)>& gone);
    // Releases every copy.
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    size_t ByteBound() const { return byteBound_; }

private:
    struct KeyHash {
        size_t operator()(const ScaledSpriteKey& k) const noexcept;
    };
    struct Entry {
        ScaledSpriteKey key;
        uint32_t revision = 0;
        SpriteImage image;
        size_t bytes = 0;
        long lastUsed = 0;
    };
    using Order = std::list<Entry>;  // most recently used first

    void Release(Order::iterator entry);
    void EvictDownToBound(long frame);

    size_t byteBound_;
    std::function<void(TextureId)> release_;
    Order order_;
    std::unordered_map<ScaledSpriteKey, Order::iterator, KeyHash> entries_;
    size_t bytes_ = 0;
};

}  // namespace engine
