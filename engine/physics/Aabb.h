#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world units, given by its lowest and highest corners. Boxes that
// only touch (share a face, edge or corner) do not overlap.
struct Aabb {
    Vector3 min;
    Vector3 max;

    // True when the interiors of the two boxes intersect on all three axes.
    bool Overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
};

}  // namespace engine
