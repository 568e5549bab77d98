#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/OpaqueCore.h"
#include "engine/render/RenderContext.h"

using engine::Color;
using engine::RenderVertex;
using engine::Vector3;

namespace {

// A back end that scales sprites itself, as a GPU does: it hands out one texture and keeps
// the left edge of every quad it is asked to draw.
class ScalingBackend final : public engine::RenderBackend {
public:
    std::vector<float> drawnLeftEdges;

    int Width() const override { return 200; }
    int Height() const override { return 200; }
    void Resize(int, int) override {}
    void Clear(Color, const engine::CoverageMask*) override {}
    engine::SpriteImage SpriteTexture(const engine::Sprite&) override { return {7}; }
    engine::SpriteImage SizedSpriteTexture(const engine::Sprite&, int, int, bool) override { return {7}; }
    void DrawVerticalGradient(Color, Color, const engine::CoverageMask*) override {}
    bool FillsRuns() const override { return false; }
    void FillRuns(const uint8_t*, const engine::SpanImage::Piece*, int) override {}
    engine::TextImage TextTexture(const std::string&, const engine::TextStyle&) override { return {}; }
    int TextWidth(const std::string&, const engine::TextStyle&) override { return 0; }
    void DrawGeometry(engine::TextureId, const RenderVertex* vertices, int, const int* indices, int indexCount,
                      bool) override {
        for (int i = 0; i < indexCount; i += 6) drawnLeftEdges.push_back(vertices[indices[i]].x);
    }
    void DrawSpanImage(const engine::SpanImage&, int, int, const uint8_t*, const engine::SpanImage::Piece*,
                       int) override {}
    uint64_t PixelsWritten() const override { return 0; }
    void EndFrame() override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }
};

// A square sprite of `side` pixels, opaque but for a transparent border one pixel wide.
std::unique_ptr<engine::Sprite> Square(int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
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
    EXPECT_EQ(r, 5);
    EXPECT_EQ(b, 3);
    const std::vector<uint8_t> clear(4 * 4 * 4, 0);
    engine::OpaqueCore::Largest(clear.data(), 4, 4, l, t, r, b);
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
        ScalingBackend backend;
        engine::RenderContext context;
        context.Begin(
            engine::CameraView(Vector3::Zero(), engine::Quaternion::Identity(), 60.0f, 0.3f, 100.0f, 200, 200),
            backend);
        // The far sprite first, the near one (three times its size on screen) second.
        context.AddSprite({0, 0, 10}, {1, 1}, {0.5f, 0.5f}, Color::White(), *square, false, 0);
        context.AddSprite({c.nearX, 0, 5}, {1.5f, 1.5f}, {0.5f, 0.5f}, c.nearColour, *square, false, 0);
        engine::GeometryBatch batch;
        batch.Begin(backend);
        context.DrawSorted(batch);
        batch.Flush();
        EXPECT_EQ(backend.drawnLeftEdges.size(), c.farDrawn ? 2u : 1u) << c.what;
        EXPECT_EQ(context.HiddenCount(), c.farDrawn ? 0 : 1) << c.what;
    }
}

}  // namespace
