#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/GeometryBatch.h"
#include "tests/engine/render/RecordingBackend.h"

using engine::GeometryBatch;
using engine::RenderVertex;
using render_testing::RecordingBackend;

namespace {

// Runs one polygon through a whole Begin, AddPolygon, Flush cycle. The record is read after Flush,
// which hands over what the batch still holds.
std::vector<RenderVertex> Drawn(const std::vector<RenderVertex>& polygon) {
    RecordingBackend backend;
    GeometryBatch batch;
    batch.Begin(backend);
    batch.AddPolygon(1, polygon.data(), static_cast<int>(polygon.size()));
    batch.Flush();
    return backend.drawn;
}

RenderVertex At(float x, float y, float u, float v) {
    RenderVertex p;
    p.x = x;
    p.y = y;
    p.u = u;
    p.v = v;
    return p;
}

// The recording back end's picture is 100 x 100, so its guard band is -100..200 both ways.
TEST(GeometryBatch, PolygonsInsideTheGuardBandAreDrawnAsGiven) {
    // The first corner lies exactly on the band's edge at -100, which still counts as inside, so
    // the one triangle comes out unchanged.
    const std::vector<RenderVertex> drawn = Drawn({At(-100, 0, 0, 0), At(90, 0, 1, 0), At(90, 80, 1, 1)});
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].x, -100.0f);
    EXPECT_EQ(drawn[2].y, 80.0f);
}

TEST(GeometryBatch, PolygonsReachingFarPastTheScreenAreClippedKeepingTheirTextureMapping) {
    // A quad from -3e9 to 100 across, textured u 0..1 along x.
    const float left = -3e9f;
    const std::vector<RenderVertex> drawn =
        Drawn({At(left, 0, 0, 0), At(100, 0, 1, 0), At(100, 50, 1, 1), At(left, 50, 0, 1)});
    // Without this check an empty result would pass, since the loop below would have nothing to
    // test.
    ASSERT_FALSE(drawn.empty());
    for (const RenderVertex& p : drawn) {
        EXPECT_GE(p.x, -100.0f);
        EXPECT_LE(p.x, 200.0f);
        // Every vertex keeps the texture coordinate of its place on the original quad.
        EXPECT_NEAR(p.u, (p.x - left) / (100.0f - left), 1e-6f) << p.x;
    }
}

TEST(GeometryBatch, PolygonsWithACornerThatIsNotANumberAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A single bad corner drops the whole polygon. An infinite coordinate is treated like NaN and
    // not clipped, as no finite point can be worked out along an edge that leads to it.
    EXPECT_TRUE(Drawn({At(0, 0, 0, 0), At(nan, 0, 1, 0), At(10, 10, 1, 1)}).empty());
    EXPECT_TRUE(Drawn({At(0, 0, 0, 0), At(10, -inf, 1, 0), At(10, 10, 1, 1)}).empty());
}

}  // namespace
