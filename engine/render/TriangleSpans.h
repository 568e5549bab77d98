#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// Splits triangles into the pixel runs they cover, one run a row, for back ends that fill
// runs faster than triangles. A pixel is covered when its centre lies inside the triangle or
// on its left or top edge, so triangles that share an edge neither overlap nor leave gaps.
class TriangleSpans {
public:
    // Calls `run(y, x0, x1)` for every pixel row y in 0..height-1 that the triangle (a, b, c),
    // in pixels from the top left, covers, with the covered pixels x0 <= x < x1 clipped to
    // 0..width. Degenerate triangles cover nothing.
    template <typename Run>
    static void ForEachRun(Vector2 a, Vector2 b, Vector2 c, int width, int height, Run&& run) {
        int firstRow = 0, endRow = 0;
        if (!SortAndFindRows(a, b, c, height, firstRow, endRow)) return;
        for (int y = firstRow; y < endRow; ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            const float longEdge = XAt(a, c, centre);
            const float shortEdge = centre < b.y ? XAt(a, b, centre) : XAt(b, c, centre);
            const int x0 = PixelAt(std::min(longEdge, shortEdge), width);
            const int x1 = PixelAt(std::max(longEdge, shortEdge), width);
            if (x1 > x0) run(y, x0, x1);
        }
    }

private:
    // Sorts the corners by y (a the top, c the bottom) and finds the rows first <= y < end
    // whose pixel centres the triangle spans; false when it is flat or not a number.
    static bool SortAndFindRows(Vector2& a, Vector2& b, Vector2& c, int height, int& firstRow, int& endRow);
    // The first pixel centre at or past `edge`, kept inside 0..limit before it becomes an int
    // (fmax and fmin also turn a NaN edge into the bound).
    static int PixelAt(float edge, int limit) {
        return static_cast<int>(std::ceil(std::fmin(std::fmax(edge - 0.5f, 0.0f), static_cast<float>(limit))));
    }
    static float XAt(Vector2 from, Vector2 to, float y) {
        return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
    }
};

}  // namespace engine
