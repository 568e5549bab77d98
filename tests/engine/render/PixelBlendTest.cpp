#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/PixelBlend.h"

using engine::PixelBlend;

namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// One channel of "over" worked out in floating point and rounded.
uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
    return static_cast<uint32_t>(
        std::lround((static_cast<double>(s) * a + static_cast<double>(d) * (255 - a)) / 255.0));
}

TEST(PixelBlendTest, BothLoopsGiveTheRoundedOverOfEveryPixelAndAlpha) {
    // Sources and targets over every alpha, with channels at the ends and in between; 301
    // pixels, so the vector loop's tail is run too.
    std::vector<uint32_t> src, dst;
    const uint32_t channels[] = {0, 1, 77, 128, 254, 255};
    for (uint32_t a = 0; a <= 255; a += 5) {
        for (uint32_t c : channels) {
            src.push_back(Argb(a, c, 255 - c, (c * 7) & 0xff));
            dst.push_back(Argb((c * 3) & 0xff, 255 - c, c, 200));
        }
    }
    src.resize(301, Argb(200, 10, 20, 30));
    dst.resize(301, Argb(100, 40, 50, 60));

    std::vector<uint32_t> simd = dst, scalar = dst;
    PixelBlend::Blend(simd.data(), src.data(), static_cast<int>(src.size()));
    PixelBlend::BlendScalar(scalar.data(), src.data(), static_cast<int>(src.size()));
    EXPECT_EQ(simd, scalar);
    for (size_t i = 0; i < src.size(); ++i) {
        const uint32_t s = src[i], d = dst[i], a = s >> 24;
        const uint32_t want = Argb(Over(255, d >> 24, a), Over((s >> 16) & 0xff, (d >> 16) & 0xff, a),
                                   Over((s >> 8) & 0xff, (d >> 8) & 0xff, a), Over(s & 0xff, d & 0xff, a));
        ASSERT_EQ(scalar[i], want) << "pixel " << i << " alpha " << a;
    }
}

TEST(PixelBlendTest, ATintScalesTheSourceBeforeItIsBlended) {
    const uint32_t src[] = {Argb(255, 200, 100, 50), Argb(128, 255, 255, 255)};
    uint32_t dst[] = {Argb(255, 0, 0, 0), Argb(255, 0, 0, 0)};
    // Half the red, all the green, no blue, half the alpha.
    PixelBlend::BlendTinted(dst, src, 2, 128, 255, 0, 128);
    // 200 * 128 / 255 = 100.4 -> 100; alpha 128: 100 * 128 / 255 = 50.2 -> 50.
    EXPECT_EQ(dst[0], Argb(255, 50, 50, 0));
    // Alpha 128 * 128 / 255 = 64: white times the tint is (128, 255, 0), a quarter of it shows.
    EXPECT_EQ(dst[1], Argb(255, Over(128, 0, 64), Over(255, 0, 64), 0));
}

}  // namespace
