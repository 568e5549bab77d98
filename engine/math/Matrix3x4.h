#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// An affine transform kept as the top three rows of a 4x4 column-vector matrix (the fourth
// row of an affine matrix is always 0 0 0 1): three quarters of the memory of a Matrix4x4,
// for the many matrices that are never projections.
struct Matrix3x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // The top three rows of `affine`; its fourth row must be 0 0 0 1.
    static Matrix3x4 FromAffine(const Matrix4x4& affine);
    // The same transform as a full 4x4 matrix.
    Matrix4x4 ToMatrix4x4() const;

    // This transform after `o` (this * o), as the 4x4 product would give it.
    Matrix3x4 operator*(const Matrix3x4& o) const;
    // Transforms a point (w = 1).
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
