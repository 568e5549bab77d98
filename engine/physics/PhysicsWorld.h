#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/LocalBoxCache.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/SweepAndPrune.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/scene/ObjectId.h"
#include "engine/scene/SiblingMatrices.h"

namespace engine {

class BoxCollider;
class GameObject;
class Transform;

namespace detail {

// Internal state behind Physics: the colliders that take part (enabled, on objects active
// in the hierarchy), the layer matrix and the pairs. One instance for the process.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // A collider starts or stops taking part (its OnEnable / OnDisable). Unregistering
    // forgets its pairs without a leave; registering again counts as a new collider.
    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Step();
    // Forgets the matrix and the pairs; registered colliders stay.
    void Reset();

    // The collider `id` if it is still the registration `serial` and its object is not
    // being destroyed, else nullptr.
    static BoxCollider* LiveCollider(ObjectId id, uint32_t serial);

    LayerMatrix layers;

private:
    struct Proxy {
        BoxCollider* collider;
        const GameObject* object;  // the collider's, for as long as it lives
        const Transform* transform;
        uint32_t serial;
        int32_t group = -1;    // the resting group it belongs to, -1 for none
        bool joining = false;  // joined its group in this step
        LocalBoxCache cache;
    };
    // Colliders on one layer (one that meets itself) resting together on one parent: none
    // has changed since the last step, so among themselves they overlap as they did then.
    // Those pairs are kept aside instead of being found again every step; in the sweep
    // within the layer the group stands as one box around its members.
    struct Group {
        const Transform* parent = nullptr;
        int layer = -1;
        bool live = false;
        std::vector<TriggerPairs::Contact> kept;  // the pairs among its members
        std::vector<uint32_t> members;            // this step's box indices
        uint32_t box = 0;                         // its place in bounds_ this step
    };
    struct Placement {  // a parent's world matrix as one step reads it
        const Transform* parent = nullptr;
        Vector3 offset;
        bool onlyMoved = true;  // no turn and no scale: boxes under it are placed by an addition
    };

    void RefreshBoxes();
    void ReadBox(size_t i, const BoxCollider& collider, const GameObject& object);
    // Works box `i` out from its world matrix and captures it. Kept out of ReadBox, so that
    // the resting boxes' path, taken by nearly every box every step, stays short.
    [[gnu::noinline]] void CaptureBox(size_t i, const BoxCollider& collider, int layer, bool parentOnlyMoved);
    const Placement& PlacementOf(const Transform* parent);
    // Puts box `i` in its group's members, or lets it leave, or notes that it may join one.
    inline void SortIntoGroup(size_t i);
    void ResizePerBox(size_t count);
    void PrefetchAhead(size_t proxy) const;
    void UpdateGroups();
    void DissolveAllGroups(bool returnPairs);
    void LetLeaversGo();
    void TakeInJoiners();
    void MarkMembersOfGrownGroups();
    int32_t MarkOf(uint32_t serial) const;
    int32_t GroupFor(const Transform* parent, int layer);
    void PlaceGroupBoxes();
    void GroupByLayer();
    void FindOverlaps();
    void FindOverlapsWithin(int layer);
    void KeepOverlapping(std::span<const SweepAndPrune::Pair> candidates);
    // Keeps the overlapping pairs of candidates_, a sweep's pairs in which a group stands as
    // one box: what met a group's box is swept again against its members.
    void KeepOverlappingThroughGroups();
    // Appends to expanded_ the pairs of members and partners whose bounds overlap, each
    // member compared with each partner: for at most kFewPartners partners.
    void PairWithFew(std::span<const uint32_t> members, std::span<const uint32_t> partners);
    static constexpr size_t kFewPartners = 4;
    std::span<const uint32_t> LayerMembers(int layer) const;
    // A layer's boxes with each group of two or more standing as one box.
    std::span<const uint32_t> SweptWithin(int layer) const;
    bool IsGroupBox(uint32_t box) const { return box >= proxies_.size(); }
    // True when the box stands inside its group's box in the sweep within its layer.
    bool InGroupBox(size_t box) const {
        const int32_t group = groupOf_[box];
        return group >= 0 && groups_[static_cast<size_t>(group)].members.size() >= 2;
    }
    Group& GroupOfBox(uint32_t box) { return groups_[groupAtBox_[box - proxies_.size()]]; }

    std::vector<Proxy> proxies_;
    uint32_t nextSerial_ = 1;
    // Per step, indexed like proxies_ at the start of the step.
    std::vector<OrientedBox> boxes_;
    std::vector<Aabb> bounds_;  // then one more for every group of two or more members
    std::vector<int> layerOf_;  // -1 for an object on a layer outside 0..31
    std::vector<uint8_t> trigger_;
    std::vector<uint8_t> axisAligned_;
    std::vector<uint8_t> resting_;  // unchanged since the last step but for its parent's motion
    std::vector<int32_t> groupOf_;  // each box's group once the groups are brought up to date, -1 for none
    std::vector<ObjectId> colliderIds_;
    std::vector<uint32_t> serials_;
    std::vector<const void*> owners_;  // game object of each box: a pair on one object is skipped
    std::vector<uint32_t> byLayer_;
    std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerStart_{};
    std::array<uint32_t, LayerMatrix::kLayerCount> triggersInLayer_{};  // two solid layers never meet
    std::vector<uint32_t> withinLayer_;  // per layer: boxes outside groups, then the groups' boxes
    std::array<uint32_t, LayerMatrix::kLayerCount + 1> withinStart_{};
    std::vector<Placement> placements_;  // this step's parents, the last one read first
    size_t lastPlacement_ = 0;           // the one asked for last
    SiblingMatrices siblings_;           // the world matrices of turned crowds' runners, this step
    std::vector<Group> groups_;
    std::vector<int32_t> freeGroups_;
    std::map<std::pair<const Transform*, int>, int32_t> groupByKey_;
    std::vector<std::pair<int32_t, uint32_t>> leavers_;  // group and serial of members that left
    std::vector<int32_t> groupAtBox_;                    // group of each group box this step
    std::vector<TriggerPairs::Contact> returned_;
    std::vector<uint8_t> grewGroups_;  // per group: members joined this step
    std::vector<int32_t> marks_;       // by serial from markBase_: group and joining of the grown groups' members
    uint32_t markBase_ = 0;
    std::vector<std::pair<uint32_t, int32_t>> sparseMarks_;  // the same, when the serials lie far apart
    std::vector<uint32_t> joiners_;  // boxes resting outside a group this step, on a layer that meets itself
    std::array<bool, LayerMatrix::kLayerCount> meetsItself_{};
    LayerMatrix layersOfGroups_;                   // the matrix the groups were made under
    std::vector<std::vector<uint32_t>> partners_;  // per group box: boxes its box met in this sweep
    std::vector<SweepAndPrune::Pair> groupPairs_;
    std::vector<SweepAndPrune::Pair> expanded_;
    SweepAndPrune sweep_;
    std::vector<SweepAndPrune::Pair> candidates_;
    TriggerPairs pairs_;
    bool stepping_ = false;
};

}  // namespace detail
}  // namespace engine
