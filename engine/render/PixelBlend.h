#pragma once

#include <cstdint>

namespace engine {

// Straight-alpha "over" blending of 32-bit pixels whose alpha is the top byte (ARGB8888 as
// SDL keeps it in memory: B, G, R, A). Each colour channel becomes
// (src * a + dst * (255 - a)) / 255 rounded to nearest, the alpha a + dstA * (255 - a) / 255,
// so a fully opaque source copies and a fully transparent one leaves the target alone. Blend
// uses SSE2 where the compiler offers it and the scalar loop elsewhere; both give the same
// pixels.
class PixelBlend {
public:
    // Blends `count` source pixels over `dst`.
    static void Blend(uint32_t* dst, const uint32_t* src, int count);
    // The same, one pixel at a time, on every target.
    static void BlendScalar(uint32_t* dst, const uint32_t* src, int count);
    // Blends `count` source pixels multiplied by a tint (each channel 0..255) over `dst`.
    static void BlendTinted(uint32_t* dst, const uint32_t* src, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // True when Blend runs the SSE2 loop in this build.
    static bool HasSimd();

    // x / 255 rounded to nearest, for x in 0..65025.
    static uint32_t DivideBy255(uint32_t x) {
        x += 128;
        return (x + (x >> 8)) >> 8;
    }
};

}  // namespace engine
