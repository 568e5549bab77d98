#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/OrientedBox.h"
#include "engine/scene/Transform.h"

namespace engine {

// One collider's box as last read, kept in its parent's space together with what it was
// made from (the object's local position, rotation and scale, the collider's centre, size
// and trigger flag, the layer and the parent). While none of these change the collider
// only moves with its parent, and under a parent that is only moved (no rotation or
// scale), placing the box in the world is an addition: its edges and its offset from the
// object's origin are the world ones already.
class LocalBoxCache {
public:
    // True when nothing the box was made from has been set since the last Capture or
    // MoveTo: the transform's local stamp is the one seen then (no local value set, no new
    // parent) and the collider and layer are the same. The cheap test a resting box passes
    // without reading its transform's values.
    bool Unchanged(const BoxCollider& collider, const Transform& transform, int layer) const {
        return valid_ && transform.LocalChangeStamp() == stamp_ && SameCollider(collider, layer);
    }
    // True when the collider, its object and its transform are as they were at the last
    // Capture (same parent too), but perhaps for the object's local position.
    bool SameShape(const BoxCollider& collider, const Transform& transform, int layer) const;
    // True when the local position too is the captured one.
    bool SamePlace(const Transform& transform) const;
    // Takes the object's new local position: its box keeps its edges, as the position
    // only adds to the centre (what a formation's layout changes every frame).
    void MoveTo(const Transform& transform) {
        localPosition_ = transform.GetLocalPosition();
        stamp_ = transform.LocalChangeStamp();
    }
    // Remembers the collider as it is now, with `world` the box its world matrix
    // `localToWorld` gives; `parentOnlyMoved` says the parent then had no turn or scale.
    void Capture(const BoxCollider& collider, const Transform& transform, int layer, const Matrix4x4& localToWorld,
                 const OrientedBox& world, bool parentOnlyMoved);
    // Forgets what was captured: the next SameShape is false.
    void Clear() { valid_ = false; }

    // True when the box was captured under a parent with no turn or scale: while it has
    // the same shape and the parent still has none, PlaceUnder gives its world box.
    bool CapturedUnderMovedParent() const { return parentOnlyMoved_; }
    // The box in the world under a parent moved by `parentOffset` and neither turned nor
    // scaled. The same numbers the full world matrix gives.
    OrientedBox PlaceUnder(Vector3 parentOffset) const {
        OrientedBox box;
        box.center = Centre(parentOffset);
        for (int i = 0; i < 3; ++i) box.halfEdges[i] = halfEdges_[i];
        return box;
    }
    Aabb BoundsUnder(Vector3 parentOffset) const {
        const Vector3 centre = Centre(parentOffset);
        return {centre - extent_, centre + extent_};
    }
    bool IsAxisAligned() const { return axisAligned_; }

private:
    bool SameCollider(const BoxCollider& collider, int layer) const {
        return collider.center == center_ && collider.size == size_ && collider.isTrigger == trigger_ &&
               layer == layer_;
    }
    Vector3 Centre(Vector3 parentOffset) const { return originToCentre_ + (localPosition_ + parentOffset); }

    // What the box was made from.
    const Transform* parent_ = nullptr;
    uint32_t stamp_ = 0;  // the transform's local stamp
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_;
    Vector3 center_;
    Vector3 size_;
    int layer_ = -1;
    bool trigger_ = false;
    bool valid_ = false;
    bool parentOnlyMoved_ = false;
    // What it gave: the world edges, the centre's offset from the object's origin along
    // the world axes, the half extent of the bounds.
    bool axisAligned_ = false;
    Vector3 halfEdges_[3];
    Vector3 originToCentre_;
    Vector3 extent_;
};

}  // namespace engine
