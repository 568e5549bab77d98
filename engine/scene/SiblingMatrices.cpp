#include "engine/scene/SiblingMatrices.h"

#include "engine/scene/Transform.h"

namespace engine {

Matrix4x4 SiblingMatrices::WorldOf(const Transform& transform) {
    const Transform* parent = transform.GetParent();
    const Quaternion rotation = transform.GetLocalRotation();
    const Vector3 scale = transform.GetLocalScale();
    // The turned part of parent * local depends on the parent's matrix and the local
    // rotation and scale only; compared bit for bit, as a zero's sign carries into it.
    if (!valid_ || parent == nullptr || parent != parent_ || !SameBits(rotation, rotation_) ||
        !SameBits(scale, scale_)) {
        last_ = transform.LocalToWorldMatrix();
        valid_ = parent != nullptr;
        parent_ = parent;
        if (parent != nullptr) parentToWorld_ = parent->LocalToWorldMatrix();
        rotation_ = rotation;
        scale_ = scale;
        return last_;
    }
    // The origin column of the product is the parent's matrix applied to the local position:
    // the same products summed in the same order.
    Matrix4x4 world = last_;
    const Vector3 origin = parentToWorld_.MultiplyPoint3x4(transform.GetLocalPosition());
    world.m[0][3] = origin.x;
    world.m[1][3] = origin.y;
    world.m[2][3] = origin.z;
    return world;
}

}  // namespace engine
