#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Resamples pictures for drawing at a given pixel size the way SDL's scaled copies do: each
// output pixel takes the source pixel under its centre, so a copy made ahead of time looks
// the same as the sprite scaled while it is drawn.
class SpriteScaler {
public:
    // `rgba` holds `width` x `height` pixels (4 bytes r, g, b, a; rows top to bottom). Returns
    // `outWidth` x `outHeight` pixels in the same layout, mirrored left to right when
    // `mirrored`. Sizes below 1 are taken as 1; an empty source gives transparent pixels.
    static std::vector<uint8_t> Scale(const uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                                      bool mirrored);
};

}  // namespace engine
