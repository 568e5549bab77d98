#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/SweepAndPrune.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/scene/ObjectId.h"

namespace engine {

class BoxCollider;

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
        uint32_t serial;
    };

    void RefreshBoxes();
    void ResizePerBox(size_t count);
    void PrefetchAhead(size_t proxy) const;
    void GroupByLayer();
    void FindOverlaps();
    void KeepOverlapping(std::span<const SweepAndPrune::Pair> candidates);
    std::span<const uint32_t> LayerMembers(int layer) const;

    std::vector<Proxy> proxies_;
    uint32_t nextSerial_ = 1;
    // Per step, indexed like proxies_ at the start of the step.
    std::vector<OrientedBox> boxes_;
    std::vector<Aabb> bounds_;
    std::vector<int> layerOf_;  // -1 for an object on a layer outside 0..31
    std::vector<uint8_t> trigger_;
    std::vector<uint8_t> axisAligned_;
    std::vector<ObjectId> colliderIds_;
    std::vector<uint32_t> serials_;
    std::vector<const void*> owners_;  // game object of each box: a pair on one object is skipped
    std::vector<uint32_t> byLayer_;
    std::array<uint32_t, LayerMatrix::kLayerCount + 1> layerStart_{};
    std::array<uint32_t, LayerMatrix::kLayerCount> triggersInLayer_{};  // two solid layers never meet
    SweepAndPrune sweep_;
    std::vector<SweepAndPrune::Pair> candidates_;
    TriggerPairs pairs_;
    bool stepping_ = false;
};

}  // namespace detail
}  // namespace engine
