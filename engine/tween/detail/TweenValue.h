#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// Storage for any tweened value: one float, a vector, a colour or a rotation, packed in
// four floats so that every tween record has the same size.
struct TweenValue {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr TweenValue Of(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static constexpr TweenValue Of(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static constexpr TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }
    static constexpr TweenValue Of(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

    constexpr Vector3 AsVector() const { return {x, y, z}; }
    constexpr Color AsColor() const { return {x, y, z, w}; }
    constexpr Quaternion AsQuaternion() const { return {x, y, z, w}; }

    constexpr TweenValue operator+(TweenValue o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr TweenValue operator-(TweenValue o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr TweenValue operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

}  // namespace engine::detail
