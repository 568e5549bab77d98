#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace engine {
namespace {

// Below this squared length an axis built from unit vectors is too short to trust: the
// two edges it crosses are parallel, and the face axes already cover that direction.
constexpr float kMinAxisSqr = 1e-8f;
// A half-edge shorter than 1e-8 world units counts as none: the box is flat that way.
constexpr float kMinHalfEdgeSqr = 1e-16f;

Vector3 Column(const Matrix4x4& m, int c) { return {m.m[0][c], m.m[1][c], m.m[2][c]}; }

Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 helper = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Cross(v, helper).Normalized();
}

// Unit directions of a box's edges. A flat box has a zero edge; its direction is then
// taken perpendicular to the others so the face axes stay complete.
struct EdgeDirections {
    Vector3 d[3];

    explicit EdgeDirections(const OrientedBox& box) {
        bool usable[3];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            usable[i] = box.halfEdges[i].SqrMagnitude() > kMinHalfEdgeSqr;
            d[i] = usable[i] ? box.halfEdges[i].Normalized() : Vector3::Zero();
            count += usable[i] ? 1 : 0;
        }
        if (count == 3) return;
        if (count == 0) {
            d[0] = Vector3::Right();
            d[1] = Vector3::Up();
            d[2] = Vector3::Forward();
            return;
        }
        if (count == 1) {
            const int k = usable[0] ? 0 : (usable[1] ? 1 : 2);
            d[(k + 1) % 3] = AnyPerpendicular(d[k]);
            d[(k + 2) % 3] = Cross(d[k], d[(k + 1) % 3]).Normalized();
            return;
        }
        const int missing = !usable[0] ? 0 : (!usable[1] ? 1 : 2);
        d[missing] = Cross(d[(missing + 1) % 3], d[(missing + 2) % 3]).Normalized();
    }
};

float ProjectedRadius(const OrientedBox& box, Vector3 axis) {
    return std::fabs(Dot(box.halfEdges[0], axis)) + std::fabs(Dot(box.halfEdges[1], axis)) +
           std::fabs(Dot(box.halfEdges[2], axis));
}

bool SeparatedAlong(Vector3 axis, Vector3 offset, const OrientedBox& a, const OrientedBox& b) {
    if (axis.SqrMagnitude() < kMinAxisSqr) return false;
    return std::fabs(Dot(offset, axis)) >= ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

bool SeparatedByFaces(const EdgeDirections& e, Vector3 offset, const OrientedBox& a, const OrientedBox& b) {
    for (int i = 0; i < 3; ++i) {
        if (SeparatedAlong(Cross(e.d[(i + 1) % 3], e.d[(i + 2) % 3]), offset, a, b)) return true;
    }
    return false;
}

}  // namespace

OrientedBox OrientedBox::FromLocalBox(const Matrix4x4& localToWorld, Vector3 localCenter, Vector3 localSize) {
    OrientedBox box;
    box.center = localToWorld.MultiplyPoint3x4(localCenter);
    const float half[3] = {std::fabs(localSize.x) * 0.5f, std::fabs(localSize.y) * 0.5f, std::fabs(localSize.z) * 0.5f};
    for (int i = 0; i < 3; ++i) box.halfEdges[i] = Column(localToWorld, i) * half[i];
    return box;
}

Aabb OrientedBox::Bounds() const {
    const Vector3 extent = Extent();
    return {center - extent, center + extent};
}

Vector3 OrientedBox::Extent() const {
    return {
        std::fabs(halfEdges[0].x) + std::fabs(halfEdges[1].x) + std::fabs(halfEdges[2].x),
        std::fabs(halfEdges[0].y) + std::fabs(halfEdges[1].y) + std::fabs(halfEdges[2].y),
        std::fabs(halfEdges[0].z) + std::fabs(halfEdges[1].z) + std::fabs(halfEdges[2].z),
    };
}

bool OrientedBox::IsAxisAligned() const {
    const Vector3& a = halfEdges[0];
    const Vector3& b = halfEdges[1];
    const Vector3& c = halfEdges[2];
    return a.y == 0.0f && a.z == 0.0f && b.x == 0.0f && b.z == 0.0f && c.x == 0.0f && c.y == 0.0f;
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    const Vector3 offset = b.center - a.center;
    const EdgeDirections ea(a);
    const EdgeDirections eb(b);
    if (SeparatedByFaces(ea, offset, a, b) || SeparatedByFaces(eb, offset, a, b)) return false;
    for (const Vector3& da : ea.d) {
        for (const Vector3& db : eb.d) {
            if (SeparatedAlong(Cross(da, db), offset, a, b)) return false;
        }
    }
    return true;
}

}  // namespace engine
