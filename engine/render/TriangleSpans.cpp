#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool TriangleSpans::SortAndFindRows(Vector2& a, Vector2& b, Vector2& c, int height, int& firstRow, int& endRow) {
    if (b.y < a.y) std::swap(a, b);
    if (c.y < a.y) std::swap(a, c);
    if (c.y < b.y) std::swap(b, c);
    if (!(c.y - a.y > 0.0f)) return false;  // flat, or a corner that is not a number
    firstRow = PixelAt(a.y, height);
    endRow = PixelAt(c.y, height);
    return true;
}

}  // namespace engine
