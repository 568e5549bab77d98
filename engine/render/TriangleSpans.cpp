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
    if (c.y - a.y <= 0.0f) return;
    const int firstRow = std::max(0, static_cast<int>(std::ceil(a.y - 0.5f)));
    const int endRow = std::min(height, static_cast<int>(std::ceil(c.y - 0.5f)));
    const auto xAt = [](Vector2 from, Vector2 to, float y) {
        return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
    };
    for (int y = firstRow; y < endRow; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float longEdge = xAt(a, c, centre);
        const float shortEdge = centre < b.y ? xAt(a, b, centre) : xAt(b, c, centre);
        const float left = std::min(longEdge, shortEdge);
        const float right = std::max(longEdge, shortEdge);
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
        if (x1 > x0) run(y, x0, x1);
    }
}

}  // namespace engine
