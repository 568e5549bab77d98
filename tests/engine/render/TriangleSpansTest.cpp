#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/render/TriangleSpans.h"

using engine::TriangleSpans;
using engine::Vector2;

namespace {

// How many times each pixel of a width x height picture is covered by the triangles.
std::vector<int> Coverage(const std::vector<std::array<Vector2, 3>>& triangles, int width, int height) {
    std::vector<int> covered(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const auto& t : triangles) {
        TriangleSpans::ForEachRun(t[0], t[1], t[2], width, height, [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) ++covered[engine::PixelIndex(x, y, width)];
        });
    }
    return covered;
}

TEST(TriangleSpans, TrianglesSharingEdgesCoverEveryPixelOnce) {
    // A fan of four triangles around an off-grid centre, filling a 20 x 12 rectangle.
    const Vector2 c{7.3f, 5.6f};
    const Vector2 tl{0, 0}, tr{20, 0}, br{20, 12}, bl{0, 12};
    const std::vector<int> covered = Coverage({{tl, tr, c}, {tr, br, c}, {br, bl, c}, {bl, tl, c}}, 20, 12);
    for (size_t i = 0; i < covered.size(); ++i) EXPECT_EQ(covered[i], 1) << "pixel " << i;
}

TEST(TriangleSpans, RunsAreClippedToThePictureAndFlatTrianglesCoverNothing) {
    const std::vector<int> covered = Coverage({{Vector2{-50, -50}, Vector2{60, -50}, Vector2{5, 80}}}, 10, 10);
    EXPECT_EQ(covered[0], 1);
    EXPECT_EQ(covered[99], 1);
    const std::vector<int> flat = Coverage({{Vector2{0, 3}, Vector2{9, 3}, Vector2{4, 3}}}, 10, 10);
    for (int n : flat) EXPECT_EQ(n, 0);
}

TEST(TriangleSpans, CornersFarPastThePictureOrNotNumbersStayInsideIt) {
    // Corners beyond any whole number of pixels: the triangle covers the whole picture once.
    const std::vector<int> huge =
        Coverage({{Vector2{-1e15f, -1e15f}, Vector2{1e15f, -1e15f}, Vector2{0, 1e15f}}}, 8, 8);
    for (int n : huge) EXPECT_EQ(n, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector2 odd : {Vector2{nan, 4}, Vector2{4, nan}, Vector2{inf, 4}, Vector2{4, -inf}}) {
        TriangleSpans::ForEachRun(Vector2{0, 0}, Vector2{8, 1}, odd, 8, 8, [&](int y, int x0, int x1) {
            EXPECT_TRUE(y >= 0 && y < 8 && x0 >= 0 && x0 < x1 && x1 <= 8)
                << "corner " << odd.x << ", " << odd.y << ": row " << y << " from " << x0 << " to " << x1;
        });
    }
}

}  // namespace
