#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TriangleSpans::ForEachRun(Vector2 a, Vector2 b, Vector2 c, int width, int height,
                               const std::function<void(int y, int x0, int x1)>& run) {
    // Sort by y so that a is the top, c the bottom corner.
    if (b.y < a.y) std::swap(a, b);
    if (c.y < a.y) std::swap(a, c);
    if (c.y < b.y) std::swap(b, c);
    if (!(c.y - a.y > 0.0f)) return;  // flat, or a corner that is not a number
    // The first pixel centre at or past `edge`, kept inside 0..limit before it becomes an int
    // (fmax and fmin also turn a NaN edge into the bound).
    const auto pixelAt = [](float edge, int limit) {
        return static_cast<int>(std::ceil(std::fmin(std::fmax(edge - 0.5f, 0.0f), static_cast<float>(limit))));
    };
    const int firstRow = pixelAt(a.y, height);
    const int endRow = pixelAt(c.y, height);
    const auto xAt = [](Vector2 from, Vector2 to, float y) {
        return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
    };
    for (int y = firstRow; y < endRow; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float longEdge = xAt(a, c, centre);
        const float shortEdge = centre < b.y ? xAt(a, b, centre) : xAt(b, c, centre);
        const float left = std::min(longEdge, shortEdge);
        const float right = std::max(longEdge, shortEdge);
        const int x0 = pixelAt(left, width);
        const int x1 = pixelAt(right, width);
        if (x1 > x0) run(y, x0, x1);
    }
}

}  // namespace engine
