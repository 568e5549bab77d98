/*
 * Blends rows of straight-alpha 32-bit pixels over a destination, using one formula written twice:
 * per pixel in integers and, where SSE2 exists, four pixels at a time. The vector loop leaves the
 * last count % 4 pixels to the scalar function, so both must round alike or the end of a row would
 * differ from the rest. Tinting multiplies the source first, then takes the scalar path on every
 * target.
 */
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

uint32_t BlendPixel(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    // Both shortcuts return what the formula below would give; they only save the arithmetic.
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t keep = 255 - a;
    const auto channel = [&](int shift) {
        const uint32_t sc = (s >> shift) & 0xff;
        const uint32_t dc = (d >> shift) & 0xff;
        // The weights a and keep add up to 255, so the sum stays within DivideBy255's range. With
        // sc 200, dc 100 and a 128 it is 38300, which gives 150.
        return PixelBlend::DivideBy255(sc * a + dc * keep) << shift;
    };
    const uint32_t alpha = PixelBlend::DivideBy255(255 * a + (d >> 24) * keep) << 24;
    return channel(0) | channel(8) | channel(16) | alpha;
}

uint32_t Modulate(uint32_t s, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const auto scaled = [s](int shift, uint32_t by) { return PixelBlend::DivideBy255(((s >> shift) & 0xff) * by); };
    return scaled(0, b) | (scaled(8, g) << 8) | (scaled(16, r) << 16) | (scaled(24, a) << 24);
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: each channel (src * a + dst * (255 - a) + 128), divided by 255
// with the same rounding as DivideBy255. The alpha lane uses 255 as its source value, which
// gives a + dstA * (255 - a) / 255.
__m128i BlendLanes(__m128i s, __m128i d) {
    // Spread each pixel's alpha over its four lanes.
    __m128i a = _mm_shufflelo_epi16(s, 0xff);
    a = _mm_shufflehi_epi16(a, 0xff);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i source = _mm_or_si128(_mm_andnot_si128(alphaLane, s), _mm_and_si128(alphaLane, full));
    const __m128i keep = _mm_sub_epi16(full, a);
    // The sum is at most 65025 + 128, and adding its own high byte still stays below 65536, so
    // unsigned 16-bit lanes never wrap.
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(source, a), _mm_mullo_epi16(d, keep));
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

void BlendSimd(uint32_t* dst, const uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
    // For a count of 10 the loop above blends pixels 0 to 7 and this one 8 and 9.
    for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}
#endif

}  // namespace

void PixelBlend::BlendScalar(uint32_t* dst, const uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i]);
}

void PixelBlend::Blend(uint32_t* dst, const uint32_t* src, int count) {
#if defined(__SSE2__)
    BlendSimd(dst, src, count);
#else
    BlendScalar(dst, src, count);
#endif
}

void PixelBlend::BlendTinted(uint32_t* dst, const uint32_t* src, int count, uint8_t r, uint8_t g, uint8_t b,
                             uint8_t a) {
    for (int i = 0; i < count; ++i) dst[i] = BlendPixel(dst[i], Modulate(src[i], r, g, b, a));
}

bool PixelBlend::HasSimd() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
