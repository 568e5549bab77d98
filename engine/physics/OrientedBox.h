#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"

namespace engine {

// A box in world space: its centre and its three half-edge vectors. The edges come from an
// object's world matrix, so they carry the world scale; under a non-uniformly scaled,
// rotated parent they may be skewed, and the box is then the parallelepiped they span.
// Boxes that only touch do not overlap.
struct OrientedBox {
    Vector3 center;
    Vector3 halfEdges[3];

    // The box `localCenter`/`localSize` (local units of the object) placed by the object's
    // local-to-world matrix. Negative sizes are read as their magnitude.
    static OrientedBox FromLocalBox(const Matrix4x4& localToWorld, Vector3 localCenter, Vector3 localSize);

    // Smallest world axis-aligned box around this one.
    Aabb Bounds() const;
    // Half the size of those bounds.
    Vector3 Extent() const;
    // True when every edge lies along a world axis (its bounds are then exact).
    bool IsAxisAligned() const;
};

// True when the two boxes overlap, by separating axes (the faces of both and the crosses
// of their edges).
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
