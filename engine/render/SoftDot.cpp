#include "engine/render/SoftDot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

constexpr int kSize = 32;
// Share of the radius that is fully opaque; the rest fades out.
constexpr float kSolidCore = 0.45f;

Sprite* MakePicture() {
    auto* picture = new Sprite("engine_soft_dot", kSize, kSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float t = std::clamp((1.0f - r) / (1.0f - kSolidCore), 0.0f, 1.0f);
            pixels[PixelIndex(x, y, kSize) * 4 + 3] = Color::ChannelToByte(t * t * (3.0f - 2.0f * t));
        }
    }
    picture->SetPixels(kSize, kSize, std::move(pixels));
    return picture;
}

}  // namespace

const Sprite& SoftDot::Picture() {
    // Never freed: it may be drawn until the process ends.
    static const Sprite* picture = MakePicture();
    return *picture;
}

}  // namespace engine
