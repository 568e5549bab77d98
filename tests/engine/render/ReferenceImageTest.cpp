#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlImagePng.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using render_testing::RenderTest;

namespace {

// The picture every renderer change is held to. Set CHIBI_UPDATE_REFERENCE=1 to write it
// anew after a change of look that is meant (and look at it before committing).
std::filesystem::path ReferencePath() { return std::filesystem::path(CHIBI_REFERENCE_DIR) / "crowd_frame.png"; }

// A round-headed figure with a dark outline, 48 x 72 pixels, standing on its feet: enough
// edges, alpha and colour for a scaling or format fault to show.
std::unique_ptr<engine::Sprite> Figure(const std::string& name, Color body) {
    constexpr int w = 48, h = 72;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    const auto put = [&](int x, int y, Color c) {
        uint8_t* p = &pixels[engine::PixelIndex(x, y, w) * 4];
        p[0] = Color::ChannelToByte(c.r);
        p[1] = Color::ChannelToByte(c.g);
        p[2] = Color::ChannelToByte(c.b);
        p[3] = 255;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float hx = static_cast<float>(x) - 23.5f, hy = static_cast<float>(y) - 22.0f;
            const float head = std::sqrt(hx * hx + hy * hy);
            const bool inBody = y >= 40 && y < 70 && x >= 10 && x < 38;
            if (head < 18.0f) put(x, y, head < 15.0f ? Color{1.0f, 0.85f, 0.7f} : Color{0.15f, 0.1f, 0.1f});
            else if (inBody) put(x, y, (x < 13 || x >= 35 || y >= 67) ? Color{0.15f, 0.1f, 0.1f} : body);
        }
    }
    auto sprite = std::make_unique<engine::Sprite>(name, w, h);
    sprite->SetPixels(w, h, std::move(pixels));
    sprite->pivot = {0.5f, 0.0f};
    sprite->unitsPerPixel = 1.0f / 60.0f;
    return sprite;
}

void MakeBox(Vector3 position, Vector3 scale, engine::Material& material) {
    GameObject& object = GameObject::Create("Box");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material);
}

// How far a frame is from a reference. A pixel is off when no pixel of the reference within
// one pixel of it has its colour (each channel within kNear): resampling, rounding and format
// changes move edges by a pixel, while a lost layer or a wrong colour changes whole areas.
struct Difference {
    double offPixels = 0.0;  // share of the frame's pixels that are off
};
constexpr int kNear = 32;
constexpr double kOffShare = 0.004;

bool Close(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kNear) return false;
    }
    return true;
}

Difference Compare(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& reference, int width, int height) {
    const auto at = [width](const std::vector<uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    };
    size_t off = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int rx = x + dx, ry = y + dy;
                    if (rx < 0 || ry < 0 || rx >= width || ry >= height) continue;
                    matched = Close(at(frame, x, y), at(reference, rx, ry));
                }
            }
            if (!matched) ++off;
        }
    }
    return {static_cast<double>(off) / static_cast<double>(static_cast<size_t>(width) * static_cast<size_t>(height))};
}

bool Matches(const Difference& d) { return d.offPixels < kOffShare; }

std::ostream& operator<<(std::ostream& out, const Difference& d) { return out << "pixels off " << d.offPixels; }

class ReferenceImageTest : public RenderTest {
protected:
    // Sky, a road with dark edges, two red blocks, and 120 figures of two kinds with shadows
    // (some mirrored, one half transparent) scattered by a seeded draw.
    void BuildScene() {
        engine::RenderSettings::SetSky({0.31f, 0.66f, 1.0f}, {0.84f, 0.94f, 1.0f});
        MakeCamera({0, 9, -9}, {32, 0, 0}).fieldOfView = 55.0f;
        MakeBox({0, -0.1f, 25}, {8, 0.2f, 70}, road_);
        MakeBox({-4.2f, -0.05f, 25}, {0.4f, 0.3f, 70}, edge_);
        MakeBox({4.2f, -0.05f, 25}, {0.4f, 0.3f, 70}, edge_);
        MakeBox({-2, 0.5f, 14}, {1.5f, 1, 1}, block_);
        MakeBox({2.5f, 0.75f, 22}, {1, 1.5f, 1}, block_);
        engine::Random::Seed(11);
        for (int i = 0; i < 120; ++i) {
            GameObject& runner = GameObject::Create("Runner");
            runner.GetTransform().SetPosition(
                {engine::Random::Range(-3.5f, 3.5f), 0, engine::Random::Range(-2.0f, 30.0f)});
            auto& sprite = runner.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = (i % 2 == 0 ? red_ : blue_).get();
            sprite.shadow = true;
            sprite.flipX = i % 3 == 0;
            if (i == 7) sprite.color = Color::White().WithAlpha(0.5f);
        }
    }

    engine::Material road_{"road", Color{0.86f, 0.86f, 0.8f}};
    engine::Material edge_{"edge", Color{0.35f, 0.35f, 0.4f}};
    engine::Material block_{"block", Color{0.85f, 0.2f, 0.15f}};
    std::unique_ptr<engine::Sprite> red_ = Figure("red", {0.9f, 0.25f, 0.25f});
    std::unique_ptr<engine::Sprite> blue_ = Figure("blue", {0.2f, 0.4f, 0.95f});
};

TEST_F(ReferenceImageTest, CrowdFrameMatchesTheReferencePicture) {
    BuildScene();
    engine::Renderer::Render();
    const std::vector<uint8_t> frame = engine::Renderer::ReadPixels();

    if (std::getenv("CHIBI_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(ReferencePath().parent_path());
        ASSERT_TRUE(engine::sdl::SavePng(ReferencePath(), kWidth, kHeight, frame));
        GTEST_SKIP() << "reference picture written to " << ReferencePath();
    }
    int width = 0, height = 0;
    std::vector<uint8_t> reference;
    ASSERT_TRUE(engine::sdl::LoadPng(ReferencePath(), width, height, reference));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);

    const Difference d = Compare(frame, reference, kWidth, kHeight);
    const std::filesystem::path actual = std::filesystem::path(testing::TempDir()) / "crowd_frame_actual.png";
    if (!Matches(d)) engine::sdl::SavePng(actual, kWidth, kHeight, frame);
    EXPECT_TRUE(Matches(d)) << d << "; this frame: " << actual;
}

TEST_F(ReferenceImageTest, TheComparisonCatchesAMissingLayerAndAWrongColour) {
    BuildScene();
    engine::Renderer::Render();
    const std::vector<uint8_t> frame = engine::Renderer::ReadPixels();

    // Without shadows: every figure's ground mark is gone.
    for (engine::SpriteRenderer* sprite : engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>()) {
        sprite->shadow = false;
    }
    engine::Renderer::Render();
    const Difference noShadows = Compare(frame, engine::Renderer::ReadPixels(), kWidth, kHeight);
    EXPECT_FALSE(Matches(noShadows)) << noShadows;

    // The road in another shade of grey.
    road_.color = Color{0.6f, 0.6f, 0.6f};
    engine::Renderer::Render();
    const Difference wrongRoad = Compare(frame, engine::Renderer::ReadPixels(), kWidth, kHeight);
    EXPECT_FALSE(Matches(wrongRoad)) << wrongRoad;
}

}  // namespace
