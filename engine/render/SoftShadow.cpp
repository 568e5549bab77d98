#include "engine/render/SoftShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr float kDarkness = 0.42f;
constexpr float kWidthFactor = 0.95f;
constexpr float kDepthFactor = 0.5f;

Sprite* MakePicture() {
    auto* picture = new Sprite("engine_soft_shadow", kSize, kSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid core, smooth fall-off to the rim.
            const float t = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
            const float alpha = t * t * (3.0f - 2.0f * t);
            uint8_t* p = &pixels[PixelIndex(x, y, kSize) * 4];
            p[3] = Color::ChannelToByte(alpha * kDarkness);
        }
    }
    picture->SetPixels(kSize, kSize, std::move(pixels));
    return picture;
}

}  // namespace

const Sprite& SoftShadow::Picture() {
    // Never freed: it may be drawn until the process ends.
    static const Sprite* picture = MakePicture();
    return *picture;
}

void SoftShadow::Add(RenderContext& context, Vector3 feet, float width, float alpha, int sortingOrder) {
    const float halfX = width * kWidthFactor * 0.5f;
    const float halfZ = width * kDepthFactor * 0.5f;
    // The picture holds the darkness, so a fully opaque owner's shadow is a plain blended copy.
    const Color tint = Color::White().WithAlpha(alpha);
    context.AddGroundSprite({feet.x, feet.y + 0.01f, feet.z}, halfX, halfZ, tint, Picture(), sortingOrder);
}

}  // namespace engine
