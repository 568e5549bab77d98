/*
 * Checks a headless SDL render backend's text images directly, and sprite drawing by reading back
 * pixels of rendered frames. The text tests create a backend of their own and compare texture
 * handles and widths. The sprite tests go through the shared fixture: they place a camera, fill a
 * sprite's pixels, hang it on a renderer, render a frame and sample colours at world positions. A
 * change to a sprite or renderer is looked for only after another rendered frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "tests/engine/render/RenderFixture.h"

using render_testing::RenderTest;

namespace {

TEST(RenderBackendCache, TextTexturesAreSharedPerStyleAndDroppedWhenUnused) {
    auto backend = engine::sdl::CreateHeadlessBackend(64, 64);
    ASSERT_NE(backend, nullptr);
    engine::TextStyle white;
    white.pixelSize = 24;
    // Copied so that size and all else stay equal; a different texture for this style can then
    // come only from its colour.
    engine::TextStyle red = white;
    red.g = red.b = 0;

    const engine::TextImage first = backend->TextTexture("x5", white);
    ASSERT_NE(first.texture, 0u) << "the font is installed";
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(backend->TextTexture("x5", white).texture, first.texture);
    EXPECT_NE(backend->TextTexture("x5", red).texture, first.texture);
    EXPECT_NE(backend->TextTexture("x6", white).texture, first.texture);

    // Nothing asks for a label during these frames, so "x5" goes unused throughout. The check
    // after them compares handles, so it also needs the new texture to get a number other than the
    // old one.
    for (int frame = 0; frame < 200; ++frame) backend->EndFrame();
    EXPECT_NE(backend->TextTexture("x5", white).texture, first.texture) << "an unused label's texture is let go";
}

// Wrapping decides line breaks by measuring, so a measured line must be exactly as wide as
// its drawn image, outlined or not.
TEST(RenderBackendCache, AMeasuredLineIsAsWideAsItsImage) {
    auto backend = engine::sdl::CreateHeadlessBackend(64, 64);
    ASSERT_NE(backend, nullptr);
    struct Case {
        const char* text;
        int pixelSize;
        bool bold;
        int outlinePixels;
    };
    // The cases vary size, weight and outline, and the last text has two-byte UTF-8 characters, so
    // a width counted per byte would not match its image.
    const Case cases[] = {
        {"Consent information could not be updated.", 20, false, 0},
        {"RATE US", 30, true, 0},
        {"TAP TO START", 40, true, 3},
        {"\xC3\xA9t\xC3\xA9", 24, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextStyle style;
        style.pixelSize = c.pixelSize;
        style.bold = c.bold;
        style.outlinePixels = c.outlinePixels;
        EXPECT_EQ(backend->TextWidth(c.text, style), backend->TextTexture(c.text, style).width);
    }
    EXPECT_EQ(backend->TextWidth("", engine::TextStyle{}), 0);
}

TEST_F(RenderTest, ASpriteRepaintedByCodeIsUploadedAgain) {
    MakeCamera({0, 0, -5});
    engine::Sprite sprite("changing", 8, 8);
    const auto paint = [&sprite](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> pixels;
        // 8 x 8 pixels make 64 rounds of four bytes, red first and opaque alpha last.
        for (int i = 0; i < 64; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
        sprite.SetPixels(8, 8, std::move(pixels));
    };
    sprite.unitsPerPixel = 0.25f;
    paint(255, 0, 0);
    auto& renderer = engine::GameObject::Create("Shown").AddComponent<engine::SpriteRenderer>();
    renderer.sprite = &sprite;

    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), engine::Color{1, 0, 0}));
    // The renderer keeps the same sprite pointer, so only the new pixels can tell the backend that
    // its uploaded copy is stale.
    paint(0, 0, 255);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), engine::Color{0, 0, 1}));
}

TEST_F(RenderTest, SpritesShowTheirOwnPixelsTheRightWayUp) {
    MakeCamera({0, 0, -5});
    // Quadrants red | green over blue | white; a second sprite shares the atlas.
    engine::Sprite quadrants("quadrants", 16, 16);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Row 0 is the top of the image: x = 12, y = 3 gives green, and x = 3, y = 12 gives
            // blue.
            const bool right = x >= 8, bottom = y >= 8;
            if (!bottom) pixels.insert(pixels.end(), {uint8_t(right ? 0 : 255), uint8_t(right ? 255 : 0), 0, 255});
            else pixels.insert(pixels.end(), {uint8_t(right ? 255 : 0), uint8_t(right ? 255 : 0), 255, 255});
        }
    }
    quadrants.SetPixels(16, 16, std::move(pixels));
    quadrants.unitsPerPixel = 0.125f;
    engine::Sprite white("white", 4, 4);
    white.SetPixels(4, 4, std::vector<uint8_t>(64, 255));
    white.unitsPerPixel = 0.25f;
    auto& shown = engine::GameObject::Create("Quadrants").AddComponent<engine::SpriteRenderer>();
    shown.sprite = &quadrants;
    auto& other = engine::GameObject::Create("Other").AddComponent<engine::SpriteRenderer>();
    other.sprite = &white;
    // The quadrants span 16 * 0.125 = 2 units and reach y = 1; this one spans 1 unit, from 1.7 to
    // 2.7, so they never cover each other.
    other.GetTransform().SetPosition({0, 2.2f, 0});

    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.5f, 0}), engine::Color{1, 0, 0})) << "top left";
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 0.5f, 0}), engine::Color{0, 1, 0})) << "top right";
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, -0.5f, 0}), engine::Color{0, 0, 1})) << "bottom left";
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, -0.5f, 0}), engine::Color{1, 1, 1})) << "bottom right";
    EXPECT_TRUE(Near(PixelAtWorld({0, 2.2f, 0}), engine::Color{1, 1, 1})) << "the other sprite";

    shown.flipX = true;
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.5f, 0}), engine::Color{0, 1, 0})) << "mirrored";
}

}  // namespace
