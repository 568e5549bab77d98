/*
 * Finds the fill colour at a point by turning its position into a fraction along the gradient.
 */
#include "engine/art/ArtPaint.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace engine {

Color ArtPaint::At(Vector2 p) const {
    if (stops.empty() || kind == Kind::None) return Color::Clear();
    if (kind == Kind::Solid || stops.size() == 1) return stops.front();
    float t = 0.0f;
    if (kind == Kind::Linear) {
        const Vector2 axis = to - from;
        const float lengthSquared = axis.x * axis.x + axis.y * axis.y;
        t = lengthSquared > 0.0f ? ((p.x - from.x) * axis.x + (p.y - from.y) * axis.y) / lengthSquared : 0.0f;
    } else {
        t = (p - from).Magnitude() / std::max(radius, 0.01f);
    }
    const float scaled = Clamp01(t) * static_cast<float>(stops.size() - 1);
    // Three stops and t = 0.75 give 1.5, halfway between stops 1 and 2. The cap keeps t = 1 from
    // reading past the last stop.
    const size_t index = std::min(static_cast<size_t>(scaled), stops.size() - 2);
    return Lerp(stops[index], stops[index + 1], scaled - static_cast<float>(index));
}

}  // namespace engine
