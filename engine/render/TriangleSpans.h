#pragma once

#include <functional>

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
    static void ForEachRun(Vector2 a, Vector2 b, Vector2 c, int width, int height,
                           const std::function<void(int y, int x0, int x1)>& run);
};

}  // namespace engine
