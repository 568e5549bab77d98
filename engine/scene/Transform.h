#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix3x4.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale of a game object relative to its parent, and the object's
// place in the hierarchy. Every game object has exactly one, created with it. World values
// are derived lazily: moving a parent only marks the subtree, and a parent's world matrix is
// recomputed when it is next read. A leaf (most objects: every runner) caches none; its world
// values are worked out from its parent's matrix when read.
class Transform final : public Component {
public:
    Transform() = default;

    // Local values, relative to the parent (world values for a root).
    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        ++localStamp_;
        MarkWorldDirty();
    }
    Quaternion GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    // Euler angles in degrees, each in [0, 360).
    Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // World values.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, exact for unrotated or uniformly scaled hierarchies.
    Vector3 GetLossyScale() const;

    // Unit axes of the object in world space.
    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }

    // A number that changes whenever the object's place in the world may have: a set of its
    // local position, rotation or scale, a new parent, or any of these above it. Two equal
    // stamps read from one transform mean its world values are the same; a cache of
    // something derived from them (a world box, a world scale) compares stamps instead of
    // matrices. It is a sum over the ancestors, so a read walks them, and a change costs
    // one increment whatever hangs below.
    uint32_t ChangeStamp() const {
        uint32_t stamp = 0;
        for (const Transform* t = this; t; t = t->parent_) stamp += t->localStamp_ + t->stampOffset_;
        return stamp;
    }
    // The same for the values relative to the parent only: it changes whenever the local
    // position, rotation or scale is set or the parent changes, and with nothing else.
    uint32_t LocalChangeStamp() const { return localStamp_; }

    // Moves by `translation`, read along the object's own axes (Self) or world axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    Matrix4x4 LocalToWorldMatrix() const { return WorldMatrix().ToMatrix4x4(); }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }

    // Hierarchy. A null parent makes the object a root of its scene. With
    // worldPositionStays the world position, rotation and scale are kept; otherwise the
    // local values are kept. Parenting under one of its own descendants is refused.
    Transform* GetParent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const { return branch_ ? static_cast<int>(branch_->children.size()) : 0; }
    // Child at `index` (0 first); index must be in 0..GetChildCount()-1.
    Transform& GetChild(int index) const { return *Children().at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // The direct child with this name, or a path of names separated by '/'; nullptr if none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    // The topmost parent (this transform for a root).
    Transform& GetRoot();

    ~Transform() override;

private:
    friend class detail::SceneRegistry;
    // What only a transform with children keeps: the children in order and the cached world
    // matrix they are placed by.
    struct Branch {
        std::vector<Transform*> children;
        Matrix3x4 localToWorld;
    };

    // The world matrix: a parent's cached one, a leaf's worked out now.
    Matrix3x4 WorldMatrix() const;
    // A parent's cached world matrix, recomputed first if a local value here or above
    // changed; only for a transform with a branch.
    const Matrix3x4& BranchWorldMatrix() const;
    Matrix3x4 LocalMatrix() const;
    // The children in order; empty for a leaf.
    const std::vector<Transform*>& Children() const;
    // The list to add children to, made on first use.
    std::vector<Transform*>& ChildrenToChange();
    // Marks the cached world matrices of this branch and below as stale. A leaf caches
    // nothing and keeps its flag set, so for a leaf (every runner) this reads only the flag,
    // which sits in the cache line a position write touches anyway.
    void MarkWorldDirty() {
        if (!worldDirty_ && branch_) MarkBranchDirty();
    }
    void MarkBranchDirty();
    void DetachFromParent();
    // After a change of parent: counts it as a local change and sets the offset so that
    // ChangeStamp is one more than `before`, the stamp under the old parent, whatever the
    // new parent's stamps add up to.
    void RestampAfter(uint32_t before);
    // Lets go of every child whose object is being destroyed, in one pass, keeping the
    // order of the others.
    void DropDestroyedChildren();

    // 96 bytes in all, what fits an allocator chunk of 96: every runner has one.
    // What a position write touches (dirty flag, parent, stamp, local position) comes first,
    // so a moving object costs one cache line. The flag, which only a branch's cached matrix
    // needs, comes before the parent so that it fits in the room left after Component's.
    mutable bool worldDirty_ = true;
    // The object's creation number, which orders the scene manager's component lists; kept
    // here because it fits in the same room, so no object grows for it.
    uint32_t objectSerial_ = 0;
    Transform* parent_ = nullptr;
    // Bumped by every local change and every new parent; see ChangeStamp.
    uint32_t localStamp_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    // What the stamps above the object are taken to add up to, less what they do: set when
    // the parent changes, so that ChangeStamp goes on from its value under the old parent.
    uint32_t stampOffset_ = 0;
    // Made when the first child arrives and kept from then on; a parent always has one.
    std::unique_ptr<Branch> branch_;
};

}  // namespace engine
