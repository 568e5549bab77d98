/*
 * Keeps the transform tree and turns local position, rotation and scale into world values. A
 * transform with children caches its world matrix in its branch; local writes mark that cache and
 * the ones below it stale, and the next world read recomputes them from the top down. World
 * setters convert through the parent and end in the local setters. Reparenting reads the old world
 * values and stamp first, then relinks, restamps, marks the subtree stale and runs the activation
 * hooks last.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

void AssignScene(Transform& t, int sceneHandle, void (*assign)(GameObject&, int)) {
    assign(t.GetGameObject(), sceneHandle);
    for (int i = 0; i < t.GetChildCount(); ++i) AssignScene(t.GetChild(i), sceneHandle, assign);
}

}  // namespace

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    ++localStamp_;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    ++localStamp_;
    MarkWorldDirty();
}

void Transform::MarkBranchDirty() {
    // A dirty parent's subtree is dirty already, so the walk stops there; moving a root
    // repeatedly costs one flag per frame until something reads a world value.
    worldDirty_ = true;
    for (Transform* child : branch_->children) child->MarkWorldDirty();
}

Matrix3x4 Transform::LocalMatrix() const {
    return Matrix3x4::FromAffine(Matrix4x4::TRS(localPosition_, localRotation_, localScale_));
}

const Matrix3x4& Transform::BranchWorldMatrix() const {
    if (worldDirty_) {
        // The parent's matrix is brought up to date first, so a clean branch has clean ancestors.
        // MarkWorldDirty relies on this when it stops at a branch that is already dirty.
        branch_->localToWorld = parent_ ? parent_->BranchWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return branch_->localToWorld;
}

Matrix3x4 Transform::WorldMatrix() const {
    if (branch_) return BranchWorldMatrix();
    return parent_ ? parent_->BranchWorldMatrix() * LocalMatrix() : LocalMatrix();
}

const std::vector<Transform*>& Transform::Children() const {
    // Never destroyed: transforms owned by other statics may be read during static teardown.
    static const auto* none = new std::vector<Transform*>();
    return branch_ ? branch_->children : *none;
}

std::vector<Transform*>& Transform::ChildrenToChange() {
    if (!branch_) {
        branch_ = std::make_unique<Branch>();
        worldDirty_ = true;  // its matrix is cached from now on
    }
    return branch_->children;
}

Vector3 Transform::GetPosition() const {
    // The translation column of parent * local is the parent's matrix applied to the local
    // position: a leaf needs no matrix of its own for it.
    if (branch_) return BranchWorldMatrix().GetPosition();
    return parent_ ? parent_->BranchWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const { return parent_ ? parent_->GetRotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parent_ ? parent_->GetRotation().Inverse() * rotation : rotation);
}

Vector3 Transform::GetLossyScale() const {
    return parent_ ? Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Only the rotation is applied, not the scale: one unit along an object's own axis moves it
    // one world unit even at scale 2.
    if (relativeTo == Space::Self) translation = GetRotation() * translation;
    SetPosition(GetPosition() + translation);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep every walk up parent_ from ending, so the tree is left untouched.
    if (parent == this || (parent && parent->IsChildOf(*this))) return;
    // These reads and the stamp walk the old ancestors, so they must come before the detach.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    GameObject& object = GetGameObject();
    const bool wasActive = object.ActiveInHierarchy();
    const uint32_t stampBefore = ChangeStamp();
    DetachFromParent();
    parent_ = parent;
    RestampAfter(stampBefore);
    if (parent_) {
        parent_->ChildrenToChange().push_back(this);
        AssignScene(*this, parent_->GetGameObject().sceneHandle_,
                    [](GameObject& o, int handle) { o.sceneHandle_ = handle; });
    }
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->GetLossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis gives 0
        // instead of a division by zero.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
        if (branch_) MarkBranchDirty();  // the walk, even where the flag is already set
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    } else if (branch_) {
        MarkBranchDirty();
    }
    // The hooks run only if the active state flipped, and only once links, scene handles and local
    // values are final.
    const bool isActive = object.ActiveInHierarchy();
    if (isActive && !wasActive) Lifecycle::Activate(object);
    if (!isActive && wasActive) Lifecycle::Deactivate(object);
}

void Transform::RestampAfter(uint32_t before) {
    // Unsigned sums wrap, so the difference is exact whichever stamp is larger.
    const uint32_t above = parent_ ? parent_->ChangeStamp() : 0;
    ++localStamp_;
    // With before 10, above 20 and a local stamp of 7 after the bump, the offset wraps to -16, and
    // ChangeStamp reads 20 + 7 - 16 = 11.
    stampOffset_ = before + 1 - above - localStamp_;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->ChildrenToChange();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::DropDestroyedChildren() {
    if (!branch_) return;
    // A transform carries its object's destroy mark, like every component of a marked
    // object: no visit to each child's object.
    std::erase_if(branch_->children, [](Transform* child) {
        if (!child->IsDestroyPending()) return false;
        // With no parent left, the child's own destructor skips the sibling search in
        // DetachFromParent.
        child->parent_ = nullptr;
        return true;
    });
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->Children();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->ChildrenToChange();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the size leaves this transform out: among three siblings,
    // index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : Children()) {
        if (child->GetGameObject().GetName() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss below one match goes on to the next sibling of the same name, so "A/C" finds C
        // under a second A.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        // The walk starts at this transform, so it counts as a child of itself.
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform::~Transform() {
    for (Transform* child : Children()) {
        // Read while the child is still linked, since the stamp sums over its ancestors; the child
        // then becomes a root with a stamp one higher.
        const uint32_t before = child->ChangeStamp();
        child->parent_ = nullptr;
        child->RestampAfter(before);
    }
    DetachFromParent();
}

}  // namespace engine
