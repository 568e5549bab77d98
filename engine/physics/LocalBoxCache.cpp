#include "engine/physics/LocalBoxCache.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace engine {

bool LocalBoxCache::SameShape(const BoxCollider& collider, const Transform& transform, int layer) const {
    return valid_ && transform.GetParent() == parent_ && transform.GetLocalRotation() == localRotation_ &&
           transform.GetLocalScale() == localScale_ && collider.center == center_ && collider.size == size_ &&
           collider.isTrigger == trigger_ && layer == layer_;
}

bool LocalBoxCache::SamePlace(const Transform& transform) const {
    return transform.GetLocalPosition() == localPosition_;
}

void LocalBoxCache::MoveTo(const Transform& transform) { localPosition_ = transform.GetLocalPosition(); }

void LocalBoxCache::Capture(const BoxCollider& collider, const Transform& transform, int layer,
                            const Matrix4x4& localToWorld, const OrientedBox& world, bool parentOnlyMoved) {
    parent_ = transform.GetParent();
    localPosition_ = transform.GetLocalPosition();
    localRotation_ = transform.GetLocalRotation();
    localScale_ = transform.GetLocalScale();
    center_ = collider.center;
    size_ = collider.size;
    trigger_ = collider.isTrigger;
    layer_ = layer;
    valid_ = true;
    parentOnlyMoved_ = parentOnlyMoved;
    for (int i = 0; i < 3; ++i) halfEdges_[i] = world.halfEdges[i];
    axisAligned_ = world.IsAxisAligned();
    extent_ = world.Extent();
    // The world centre is the matrix's turn of `center` with the origin added last; the
    // turned part alone lets PlaceUnder repeat that sum to the same bits.
    const auto& m = localToWorld.m;
    const Vector3 c = collider.center;
    originToCentre_ = {m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
                       m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
}

OrientedBox LocalBoxCache::PlaceUnder(Vector3 parentOffset) const {
    OrientedBox box;
    box.center = Centre(parentOffset);
    for (int i = 0; i < 3; ++i) box.halfEdges[i] = halfEdges_[i];
    return box;
}

Aabb LocalBoxCache::BoundsUnder(Vector3 parentOffset) const {
    const Vector3 centre = Centre(parentOffset);
    return {centre - extent_, centre + extent_};
}

}  // namespace engine
