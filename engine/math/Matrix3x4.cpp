/*
 * Works with affine transforms stored as the top three rows of a 4x4 matrix, with translation in
 * the last column and the fourth row implied as 0 0 0 1.
 */
#include "engine/math/Matrix3x4.h"

namespace engine {

// Drops the fourth row without checking it, so the input must really be affine.
Matrix3x4 Matrix3x4::FromAffine(const Matrix4x4& affine) {
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = affine.m[i][j];
    }
    return r;
}

Matrix4x4 Matrix3x4::ToMatrix4x4() const {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j];
    }
    return r;
}

// The product applies `o` first, then this matrix.
Matrix3x4 Matrix3x4::operator*(const Matrix3x4& o) const {
    // The fourth row of `o` is 0 0 0 1: only the translation column takes m[i][3].
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        r.m[i][3] = m[i][0] * o.m[0][3] + m[i][1] * o.m[1][3] + m[i][2] * o.m[2][3] + m[i][3];
    }
    return r;
}

// Treats p as having w = 1, so translation is included; a direction would be shifted as well.
Vector3 Matrix3x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

}  // namespace engine
