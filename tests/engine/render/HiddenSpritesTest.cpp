/*
 * Checks that leaving out covered pixels and sprites is purely a saving: the picture must stay the
 * same to the byte while fewer pixels are written. The fixture builds a seeded crowd of
 * overlapping discs on a road, and the test renders that same scene twice, first with hiding off
 * as the reference and then with it on. The hiding switch is static renderer state, so it outlives
 * a test unless it is put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Color;
using engine::GameObject;
using render_testing::RenderTest;

namespace {

// A disc, opaque in the middle with a soft translucent rim, 32 x 32 pixels.
std::unique_ptr<engine::Sprite> Disc(Color colour) {
    constexpr int kSide = 32;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The centre of a 32-pixel side lies between pixels 15 and 16, hence 15.5.
            const float r = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
            // Alpha is 1 up to 12 pixels from the centre, 0.5 at 14 and 0 from 16 on, so the discs
            // have both an opaque middle that can cover others and a rim that cannot.
            const float alpha = std::clamp((16.0f - r) / 4.0f, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>(y * kSide + x) * 4];
            // Red grows along x and blue along y, so a pixel taken from the wrong place in the
            // sprite, or from an unmirrored one, changes the picture.
            p[0] = Color::ChannelToByte(colour.r * static_cast<float>(x) / kSide);
            p[1] = Color::ChannelToByte(colour.g);
            p[2] = Color::ChannelToByte(colour.b * static_cast<float>(y) / kSide);
            p[3] = Color::ChannelToByte(alpha);
        }
    }
    auto sprite = std::make_unique<engine::Sprite>("disc", kSide, kSide);
    sprite->SetPixels(kSide, kSide, std::move(pixels));
    sprite->pivot = {0.5f, 0.0f};
    sprite->unitsPerPixel = 1.0f / 40.0f;
    return sprite;
}

class HiddenSpritesTest : public RenderTest {
protected:
    // Hiding is switched back on here as well, because a test that stops early could leave it off
    // for the tests after it.
    void TearDown() override {
        engine::Renderer::SetHideCovered(true);
        RenderTest::TearDown();
    }

    // A dense crowd of discs of two colours, some mirrored, tinted or half transparent, some
    // with shadows, in two sorting orders, on a road under a sky or the camera's background.
    void BuildCrowd(bool sky) {
        if (sky) engine::RenderSettings::SetSky({0.3f, 0.6f, 1.0f}, {0.8f, 0.9f, 1.0f});
        MakeCamera({0, 6, -8}, {30, 0, 0}).backgroundColor = Color{0.1f, 0.5f, 0.2f};
        GameObject& road = GameObject::Create("Road");
        road.GetTransform().SetPosition({0, -0.1f, 10});
        road.GetTransform().SetLocalScale({5, 0.2f, 30});
        road.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&road_);
        // The fixed seed gives the crowd the same positions under the sky and on the background
        // colour.
        engine::Random::Seed(5);
        for (int i = 0; i < 600; ++i) {
            GameObject& runner = GameObject::Create("Runner");
            runner.GetTransform().SetPosition(
                {engine::Random::Range(-2.0f, 2.0f), 0, engine::Random::Range(0.0f, 12.0f)});
            auto& sprite = runner.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = (i % 2 == 0 ? red_ : blue_).get();
            sprite.flipX = i % 3 == 0;
            sprite.shadow = i % 4 == 0;
            sprite.sortingOrder = i % 50 == 0 ? 1 : 0;
            if (i % 7 == 0) sprite.color = Color{0.5f, 1.0f, 0.5f};
            // This comes after the green tint and replaces it: runner 77, divisible by both 7 and
            // 11, ends up half transparent white.
            if (i % 11 == 0) sprite.color = Color::White().WithAlpha(0.5f);
        }
    }

    engine::Material road_{"road", Color{0.8f, 0.8f, 0.75f}};
    std::unique_ptr<engine::Sprite> red_ = Disc({0.9f, 0.2f, 0.2f});
    std::unique_ptr<engine::Sprite> blue_ = Disc({0.2f, 0.3f, 0.9f});
};

TEST_F(HiddenSpritesTest, LeavingOutHiddenPixelsKeepsThePictureAndWritesFewerPixels) {
    for (const bool sky : {true, false}) {
        SCOPED_TRACE(sky ? "under a sky" : "on the background colour");
        // The second pass starts from an empty scene and default settings; otherwise the first
        // crowd and its sky would still be there.
        engine::SceneManager::Reset();
        engine::RenderSettings::Reset();
        BuildCrowd(sky);
        engine::Renderer::SetHideCovered(false);
        engine::Renderer::Render();
        const std::vector<uint8_t> whole = engine::Renderer::ReadPixels();
        const engine::RenderStats wholeStats = engine::Renderer::LastFrameStats();

        engine::Renderer::SetHideCovered(true);
        engine::Renderer::Render();
        const std::vector<uint8_t> hidden = engine::Renderer::ReadPixels();
        const engine::RenderStats hiddenStats = engine::Renderer::LastFrameStats();

        EXPECT_EQ(hidden, whole);
        // With hiding off the count must be zero, which shows that the reference picture really
        // was drawn whole.
        EXPECT_EQ(wholeStats.hiddenSprites, 0);
        EXPECT_GT(hiddenStats.hiddenSprites, 0);
        // At least a quarter of the pixel writes must be saved, so a token saving does not pass.
        EXPECT_LT(hiddenStats.pixels, wholeStats.pixels * 3 / 4);
        EXPECT_GT(hiddenStats.spriteDraws, 0);
    }
}

}  // namespace
