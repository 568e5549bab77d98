#pragma once

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Free math functions shared by the engine and the game.
namespace engine {

constexpr float kLargestFloat = 3.4028235e38f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// a + b, held at the int range's ends instead of wrapping: saved counters use it.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > 2147483647LL) return 2147483647;
    if (sum < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(sum);
}
// The index of pixel (x, y) in a row-major picture `width` pixels wide, worked out in size_t so
// that no product of ints overflows on the way (x, y and width are not negative).
constexpr size_t PixelIndex(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}
// Linear interpolation with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Linear interpolation without clamping t.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t);

float Distance(Vector3 a, Vector3 b);
Vector3 Normalize(Vector3 v);
// Moves `current` towards `target` by at most `maxStep`, landing exactly on it when closer.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);

// Hue, saturation and value each 0..1 (hue wraps; a non-finite hue counts as 0) to an
// opaque RGB colour.
Color HsvToRgb(float h, float s, float v);

}  // namespace engine
