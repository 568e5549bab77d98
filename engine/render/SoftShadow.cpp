#include "engine/render/SoftShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr float kDarkness = 0.35f;
constexpr float kWidthFactor = 0.8f;
constexpr float kDepthFactor = 0.4f;

Sprite* MakePicture() {
    auto* picture = new Sprite("engine_soft_shadow", kSize, kSize);
    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid core, smooth fall-off to the rim.
            const float t = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
            const float alpha = t * t * (3.0f - 2.0f * t);
            uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
            p[3] = Color::ChannelToByte(alpha);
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
    const float y = feet.y + 0.01f;
    const Vector3 corners[4] = {{feet.x - halfX, y, feet.z - halfZ},
                                {feet.x + halfX, y, feet.z - halfZ},
                                {feet.x + halfX, y, feet.z + halfZ},
                                {feet.x - halfX, y, feet.z + halfZ}};
    const SpriteImage image = context.Backend().SpriteTexture(Picture());
    const Vector2 uvs[4] = {{image.u0, image.v1}, {image.u1, image.v1}, {image.u1, image.v0}, {image.u0, image.v0}};
    context.AddWorldPolygon(corners, uvs, 4, Color{0, 0, 0, kDarkness * alpha}, image.texture, sortingOrder);
}

}  // namespace engine
