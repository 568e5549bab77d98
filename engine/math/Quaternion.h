#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A unit quaternion for rotations. Euler angles are in degrees and applied z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotation by Euler angles in degrees (z first, then x, then y).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    // Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives no turn).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The same along the shorter arc, but keeps turning past b for t > 1 and before a for
    // t < 0 (incremental loops, overshooting eases).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);

}  // namespace engine
