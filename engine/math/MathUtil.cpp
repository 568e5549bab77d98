/*
 * Blends and measures colours and points, steps a point towards a target, and builds RGB from hue,
 * saturation and value.
 */
#include "engine/math/MathUtil.h"

#include <cmath>

namespace engine {

Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Normalize(Vector3 v) { return v.Normalized(); }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
    const Vector3 delta = target - current;
    const float dist = delta.Magnitude();
    // The second test matters when maxStep is negative: it keeps a zero distance out of the
    // division below.
    if (dist <= maxStep || dist < 1e-9f) return target;
    return current + delta / dist * maxStep;
}

Color HsvToRgb(float h, float s, float v) {
    if (!std::isfinite(h)) h = 0.0f;  // NaN or infinity would reach the int cast below
    h = h - std::floor(h);
    s = Clamp01(s);
    v = Clamp01(v);
    const float h6 = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after the wrap, making h6 equal 6; the remainder
    // brings it back to sector 0.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.5 at full s and v gives h6 = 3 and f = 0, so p = 0, q = 1 and the result is (0, 1, 1).
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace engine
