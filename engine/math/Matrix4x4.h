#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 column-vector matrix (m[row][col]) for affine transforms and projections.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Perspective projection, vertical field of view in degrees; maps view z in
    // [nearPlane, farPlane] (looking along +z) to clip space.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Transforms a point (w = 1), dividing by w when the result is projective.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Transforms a point ignoring projection (affine matrices only; faster).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transforms a direction (w = 0).
    Vector3 MultiplyVector(Vector3 v) const;
    // General inverse; a singular matrix yields the identity.
    Matrix4x4 Inverse() const;

    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
    // Length of each basis column: the scale of an affine TRS matrix.
    Vector3 GetLossyScale() const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
