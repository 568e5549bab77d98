/*
 * Decides whether a remembered box still fits its collider, and records a new one with the inputs
 * it came from.
 */
#include "engine/physics/LocalBoxCache.h"

namespace engine {

// Leaves out the local position, which SamePlace tests, since a move keeps the edges. Rotations
// compare by component, so q and -q count as different.
bool LocalBoxCache::SameShape(const BoxCollider& collider, const Transform& transform, int layer) const {
    return valid_ && transform.GetParent() == parent_ && transform.GetLocalRotation() == localRotation_ &&
           transform.GetLocalScale() == localScale_ && SameCollider(collider, layer);
}

bool LocalBoxCache::SamePlace(const Transform& transform) const {
    return transform.GetLocalPosition() == localPosition_;
}

void LocalBoxCache::Capture(const BoxCollider& collider, const Transform& transform, int layer,
                            const Matrix4x4& localToWorld, const OrientedBox& world, bool parentOnlyMoved) {
    parent_ = transform.GetParent();
    // Taken together with the values below, so that Unchanged can trust the stamp alone for the
    // transform.
    stamp_ = transform.LocalChangeStamp();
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
    // At scale 2 without rotation, a center of (1, 0, 0) gives (2, 0, 0); Centre then adds the
    // local position and parent offset.
    originToCentre_ = {m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
                       m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
}

}  // namespace engine
