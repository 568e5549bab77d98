/*
 * Checks the two steps behind dropping covered sprites: finding the largest opaque rectangle in a
 * picture, and leaving out a quad that lies wholly behind a nearer opaque one. The culling test
 * sends sprites through a render context and a batch into a back end that records vertices, so a
 * dropped quad shows as six missing vertices as well as in the hidden count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/OpaqueCore.h"
#include "engine/render/RenderContext.h"
#include "tests/engine/render/RecordingBackend.h"

using engine::Color;
using engine::Vector3;

namespace {

// A square sprite of `side` pixels, opaque but for a transparent border one pixel wide.
std::unique_ptr<engine::Sprite> Square(int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The clear border keeps the opaque part smaller than the quad, so covering has to be
            // judged by the opaque part.
            if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                pixels[static_cast<size_t>(y * side + x) * 4 + 3] = 0;
        }
    }
    auto sprite = std::make_unique<engine::Sprite>("square", side, side);
    sprite->SetPixels(side, side, std::move(pixels));
    return sprite;
}

TEST(OpaqueCoreTest, FindsTheLargestOpaqueRectangle) {
    // 6 x 4, '#' opaque: the largest opaque rectangle is columns 1..4 of rows 1..2.
    const char* rows[] = {"#....#", ".####.", "######", "..#..."};
    std::vector<uint8_t> rgba;
    for (const char* row : rows) {
        for (int x = 0; x < 6; ++x) rgba.insert(rgba.end(), {9, 9, 9, static_cast<uint8_t>(row[x] == '#' ? 255 : 0)});
    }
    int l, t, r, b;
    engine::OpaqueCore::Largest(rgba.data(), 6, 4, l, t, r, b);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(t, 1);
    // Right and bottom are one past the last column and row: columns 1 to 4 and rows 1 to 2 give 5
    // and 3, an area of 8, more than the 6 of the full third row.
    EXPECT_EQ(r, 5);
    EXPECT_EQ(b, 3);
    const std::vector<uint8_t> clear(size_t{4} * 4 * 4, 0);
    engine::OpaqueCore::Largest(clear.data(), 4, 4, l, t, r, b);
    // A picture without opaque pixels gives a rectangle of no width.
    EXPECT_EQ(r - l, 0);
}

TEST(QuadCullingTest, QuadsHiddenWholeByNearerOpaqueSpritesAreNotDrawn) {
    const std::unique_ptr<engine::Sprite> square = Square(40);
    struct Case {
        const char* what;
        float nearX;  // where the near, larger sprite stands
        Color nearColour;
        bool farDrawn;
    };
    const Case cases[] = {
        {"covered whole", 0.0f, Color::White(), false},
        {"covered in part", 0.6f, Color::White(), true},
        {"behind a translucent sprite", 0.0f, Color::White().WithAlpha(0.5f), true},
    };
    for (const Case& c : cases) {
        render_testing::RecordingBackend backend(200, 7);
        engine::RenderContext context;
        context.Begin(
            engine::CameraView(Vector3::Zero(), engine::Quaternion::Identity(), 60.0f, 0.3f, 100.0f, 200, 200),
            backend);
        // The far sprite first, the near one (three times its size on screen) second.
        context.AddSprite({0, 0, 10}, {1, 1}, {0.5f, 0.5f}, Color::White(), *square, false, 0);
        // On screen the far sprite reaches 0.5 / 10 = 0.05 to each side and the near one 0.75 / 5
        // = 0.15. Moved by 0.6, the near one starts at -0.15 / 5 = -0.03, leaving the far one's
        // left edge in view.
        context.AddSprite({c.nearX, 0, 5}, {1.5f, 1.5f}, {0.5f, 0.5f}, c.nearColour, *square, false, 0);
        engine::GeometryBatch batch;
        batch.Begin(backend);
        context.DrawSorted(batch);
        // Hands over what the batch still holds, so the vertices may be counted only after it.
        batch.Flush();
        // Two triangles a quad.
        EXPECT_EQ(backend.drawn.size(), c.farDrawn ? 12u : 6u) << c.what;
        EXPECT_EQ(context.HiddenCount(), c.farDrawn ? 0 : 1) << c.what;
    }
}

}  // namespace
