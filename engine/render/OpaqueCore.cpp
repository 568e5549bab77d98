/*
 * Finds the biggest fully opaque rectangle in a sprite's pixels and remembers it as fractions of
 * the sprite's size. Of looks up the sprite by its id and runs Largest only when there is no entry
 * for the current revision.
 */
#include "engine/render/OpaqueCore.h"

#include <vector>

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

// Sprites are few; this bounds what sprites made and dropped at run time leave behind.
constexpr size_t kMostEntries = 4096;

}  // namespace

void OpaqueCore::Largest(const uint8_t* rgba, int width, int height, int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    // Row by row, the height of the opaque column above each pixel; the largest rectangle
    // under that skyline is found with a stack of rising heights.
    std::vector<int> heights(static_cast<size_t>(width) + 1, 0);
    // Holds column indices. The extra last column stays at height 0, so it empties the stack at
    // the end of each row.
    std::vector<int> stack;
    long best = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool opaque = rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4 + 3] == 255;
            heights[static_cast<size_t>(x)] = opaque ? heights[static_cast<size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= heights[static_cast<size_t>(x)]) {
                const int h = heights[static_cast<size_t>(stack.back())];
                stack.pop_back();
                // Columns back to the next one on the stack are at least h high. For heights 2, 3,
                // 1 the third column pops 3 with area 3, then 2 from column 0 with area 4.
                const int from = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(h) * (x - from);
                if (area > best) {
                    best = area;
                    left = from;
                    right = x;
                    top = y + 1 - h;
                    // Right and bottom are exclusive, one past the last opaque pixel.
                    bottom = y + 1;
                }
            }
            stack.push_back(x);
        }
    }
}

const OpaqueCore::Rect& OpaqueCore::Of(const Sprite& sprite) {
    const uint64_t key = (uint64_t{sprite.GetId().index} << 32) | sprite.GetId().generation;
    if (const auto it = entries_.find(key); it != entries_.end() && it->second.revision == sprite.Revision()) {
        return it->second.rect;
    }
    // Clearing invalidates references returned earlier, so callers should not hold them across
    // calls.
    if (entries_.size() >= kMostEntries) entries_.clear();
    Entry entry{sprite.Revision(), {}};
    const int w = sprite.Width(), h = sprite.Height();
    // A sprite without enough pixel data gets an empty rectangle, which is remembered too.
    if (w > 0 && h > 0 && sprite.Pixels().size() >= static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        int l, t, r, b;
        Largest(sprite.Pixels().data(), w, h, l, t, r, b);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        entry.rect = {static_cast<float>(l) / fw, static_cast<float>(t) / fh, static_cast<float>(r) / fw,
                      static_cast<float>(b) / fh};
    }
    return (entries_[key] = entry).rect;
}

}  // namespace engine
