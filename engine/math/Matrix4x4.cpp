/*
 * Builds, combines, applies and inverts 4x4 matrices for column vectors. TRS and Perspective start
 * from the identity that a new matrix holds and overwrite only the entries that differ.
 * Translation sits in the fourth column, which points pick up and directions skip. MultiplyPoint
 * extends MultiplyPoint3x4 with the divide by w that a projection needs.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

// Each of the first three columns is a rotated axis times its scale factor. The products assume a
// unit quaternion; another length would add scale or skew.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1][0] = (2 * (xy + wz)) * s.x;
    r.m[2][0] = (2 * (xz - wy)) * s.x;
    r.m[0][1] = (2 * (xy - wz)) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[2][1] = (2 * (yz + wx)) * s.y;
    r.m[0][2] = (2 * (xz + wy)) * s.z;
    r.m[1][2] = (2 * (yz - wx)) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float n, float f) {
    // Dividing by 360 converts to radians and halves the angle at once: 90 degrees gives tan(45)
    // and t = 1.
    const float t = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4x4 r;
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    // With w = z, depth n lands on -1 and f on 1: for n = 1 and f = 3 the entries are 2 and -3, so
    // z = 1 gives -1 and z = 3 gives 3 / 3 = 1. n and f must differ.
    r.m[2][2] = (f + n) / (f - n);
    r.m[2][3] = -2.0f * f * n / (f - n);
    r.m[3][2] = 1.0f;
    // Clears the identity's 1, so that w is the view z alone.
    r.m[3][3] = 0.0f;
    return r;
}

// The right operand acts first: (a * b) applied to a point equals a applied to b's result.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 r = MultiplyPoint3x4(p);
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // A point whose w is almost zero has no finite image, so it is returned undivided.
    return std::fabs(w) > 1e-12f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Lengths carry no sign, so a mirroring scale of -2 reads as 2.
Vector3 Matrix4x4::GetLossyScale() const {
    return {Vector3{m[0][0], m[1][0], m[2][0]}.Magnitude(), Vector3{m[0][1], m[1][1], m[2][1]}.Magnitude(),
            Vector3{m[0][2], m[1][2], m[2][2]}.Magnitude()};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    float a[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0f : 0.0f;
        }
    }
    // Each pass turns column c of the left half into the identity's; the same row steps turn the
    // right half into the inverse.
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        }
        // The limit is absolute, so a matrix with extremely small scales also counts as singular.
        if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
        if (pivot != c) {
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        }
        const float inv = 1.0f / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop below overwrites a[r][c] when j reaches c.
            const float f = a[r][c];
            if (f == 0.0f) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r.m[i][j] = a[i][j + 4];
    }
    return r;
}

}  // namespace engine
