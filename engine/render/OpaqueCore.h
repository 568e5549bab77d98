#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Sprite;

// The largest rectangle of a sprite whose pixels are all opaque, as fractions of its size
// (0..1 from the top left), so a renderer that scales sprites itself (a GPU) can still tell
// which sprites nearer ones hide whole. Worked out once for each sprite and revision.
class OpaqueCore {
public:
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;  // empty when left >= right
    };

    // The opaque rectangle of `sprite`.
    const Rect& Of(const Sprite& sprite);
    // The largest all-opaque rectangle of `width` x `height` RGBA pixels, in pixels.
    static void Largest(const uint8_t* rgba, int width, int height, int& left, int& top, int& right, int& bottom);

private:
    struct Entry {
        uint32_t revision = 0;
        Rect rect;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
