/*
 * Scales by picking pixels, without blending, in two steps. The source column of each output
 * column is worked out once into a table, then each output row finds its source row and copies
 * 4-byte pixels through that table. Mirroring changes only the order of the table, so the copy
 * loop serves both cases.
 */
#include "engine/render/SpriteScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// The source index under the centre of output pixel `o` of `out`, for `in` source pixels.
int SourceIndex(int o, int in, int out) {
    // This is (o + 0.5) * in / out kept in whole numbers: 4 pixels scaled to 2 take sources 1 and
    // 3.
    const auto index = (static_cast<long long>(2 * o + 1) * in) / (2LL * out);
    return static_cast<int>(std::min<long long>(index, in - 1));
}

}  // namespace

std::vector<uint8_t> SpriteScaler::Scale(const uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                                         bool mirrored) {
    outWidth = std::max(outWidth, 1);
    outHeight = std::max(outHeight, 1);
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4, 0);
    if (!rgba || width <= 0 || height <= 0) return out;
    std::vector<int> columns(static_cast<size_t>(outWidth));
    for (int x = 0; x < outWidth; ++x) {
        // Mirroring fills the table from the right, so 4 pixels scaled to 2 give {3, 1} instead of
        // {1, 3}.
        columns[static_cast<size_t>(mirrored ? outWidth - 1 - x : x)] = SourceIndex(x, width, outWidth);
    }
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* source =
            rgba + static_cast<size_t>(SourceIndex(y, height, outHeight)) * static_cast<size_t>(width) * 4;
        uint8_t* row = &out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) * 4];
        for (int x = 0; x < outWidth; ++x) {
            std::memcpy(row + static_cast<size_t>(x) * 4,
                        source + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 4, 4);
        }
    }
    return out;
}

}  // namespace engine
