#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();  // no axis to turn about
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, Vector3::Right());
    const Quaternion qy = AngleAxis(degrees.y, Vector3::Up());
    const Quaternion qz = AngleAxis(degrees.z, Vector3::Forward());
    return qy * qx * qz;  // z applied first, then x, then y
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz, read in double precision from the normalised
    // quaternion so the round trip stays well under a hundredth of a degree, also right
    // next to x = +-90.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm > 0.0) {
        qx /= norm;
        qy /= norm;
        qz /= norm;
        qw /= norm;
    }
    const double sinX = 2.0 * (qw * qx - qy * qz);
    const double cosXSinY = 2.0 * (qx * qz + qw * qy);
    const double cosXCosY = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosX = std::hypot(cosXSinY, cosXCosY);
    double ex;
    double ey;
    double ez;
    constexpr double kToDegrees = 180.0 / std::numbers::pi;
    if (cosX < 1e-5) {
        // Gimbal lock (x within about 0.0006 degrees of +-90): y and z turn about the same
        // axis, so put all of the remaining turn into y.
        ex = std::copysign(90.0, sinX);
        ey = std::atan2(2.0 * (qw * qy - qx * qz), 1.0 - 2.0 * (qy * qy + qz * qz)) * kToDegrees;
        ez = 0.0;
    } else {
        ex = std::atan2(sinX, cosX) * kToDegrees;
        ey = std::atan2(cosXSinY, cosXCosY) * kToDegrees;
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz)) * kToDegrees;
    }
    return {WrapDegrees(static_cast<float>(ex)), WrapDegrees(static_cast<float>(ey)),
            WrapDegrees(static_cast<float>(ez))};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Double precision, and the angle by atan2 of the relative rotation (as in Angle()): acos
    // of a float dot product is too coarse for small turns once t runs well past 1.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosTheta = ax * bx + ay * by + az * bz + aw * bw;
    if (cosTheta < 0.0) {  // the shorter arc
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        cosTheta = -cosTheta;
    }
    // Vector part of a.Inverse() * b; its length is the sine of the angle between them.
    const double vx = aw * bx - bw * ax - (ay * bz - az * by);
    const double vy = aw * by - bw * ay - (az * bx - ax * bz);
    const double vz = aw * bz - bw * az - (ax * by - ay * bx);
    const double theta = std::atan2(std::sqrt(vx * vx + vy * vy + vz * vz), cosTheta);
    const double s = std::sin(theta);
    if (s < 1e-9) {  // the same rotation
        return Quaternion{a.x + (static_cast<float>(bx) - a.x) * t, a.y + (static_cast<float>(by) - a.y) * t,
                          a.z + (static_cast<float>(bz) - a.z) * t, a.w + (static_cast<float>(bw) - a.w) * t}
            .Normalized();
    }
    const double wa = std::sin((1.0 - t) * theta) / s;
    const double wb = std::sin(t * theta) / s;
    return {static_cast<float>(ax * wa + bx * wb), static_cast<float>(ay * wa + by * wb),
            static_cast<float>(az * wa + bz * wb), static_cast<float>(aw * wa + bw * wb)};
}

float Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays precise for tiny angles, where acos does not.
    const Quaternion d = a.Inverse() * b;
    const double vector = std::sqrt(double{d.x} * d.x + double{d.y} * d.y + double{d.z} * d.z);
    return static_cast<float>(2.0 * std::atan2(vector, std::fabs(double{d.w})) * 180.0 / std::numbers::pi);
}

}  // namespace engine
