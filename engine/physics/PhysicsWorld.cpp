#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"

namespace engine::detail {

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Register(BoxCollider& collider) {
    if (collider.proxyIndex_ >= 0) return;
    collider.proxyIndex_ = static_cast<int32_t>(proxies_.size());
    collider.proxySerial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;  // zero never names a registration
    proxies_.push_back({&collider, collider.proxySerial_});
}

void PhysicsWorld::Unregister(BoxCollider& collider) {
    if (collider.proxyIndex_ < 0) return;
    const auto index = static_cast<size_t>(collider.proxyIndex_);
    proxies_[index] = proxies_.back();
    proxies_[index].collider->proxyIndex_ = static_cast<int32_t>(index);
    proxies_.pop_back();
    collider.proxyIndex_ = -1;
}

void PhysicsWorld::Reset() {
    layers.Clear();
    pairs_.Clear();
}

BoxCollider* PhysicsWorld::LiveCollider(ObjectId id, uint32_t serial) {
    auto* collider = static_cast<BoxCollider*>(ObjectTable::Find(id));
    if (!collider || collider->proxyIndex_ < 0 || collider->proxySerial_ != serial) return nullptr;
    if (collider->GetGameObject().IsDestroyPending()) return nullptr;
    return collider;
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("Physics::Step was called from a trigger handler; the call is ignored.");
        return;
    }
    stepping_ = true;
    RefreshBoxes();
    GroupByLayer();
    FindOverlaps();
    pairs_.Dispatch();
    stepping_ = false;
}

void PhysicsWorld::RefreshBoxes() {
    // One pass over the colliders: each collider, its object and its transform are separate
    // allocations, and a crowd's thousands of them do not stay in the cache from one pass
    // to the next. Objects marked for destruction stay in the scene until the frame ends,
    // but their colliders meet nothing from now on: they leave here, and the one moved into
    // their place is read next.
    ResizePerBox(proxies_.size());
    size_t i = 0;
    while (i < proxies_.size()) {
        PrefetchAhead(i);
        const BoxCollider& collider = *proxies_[i].collider;
        const GameObject& object = collider.GetGameObject();
        if (object.IsDestroyPending()) {
            Unregister(*proxies_[i].collider);
            continue;
        }
        boxes_[i] = OrientedBox::FromLocalBox(collider.GetTransform().LocalToWorldMatrix(), collider.center,
                                              collider.size);
        bounds_[i] = boxes_[i].Bounds();
        axisAligned_[i] = boxes_[i].IsAxisAligned() ? 1 : 0;
        layerOf_[i] = LayerMatrix::IsValidLayer(object.GetLayer()) ? object.GetLayer() : -1;
        trigger_[i] = collider.isTrigger ? 1 : 0;
        colliderIds_[i] = collider.GetId();
        serials_[i] = proxies_[i].serial;
        owners_[i] = &object;
        ++i;
    }
    ResizePerBox(proxies_.size());
}

void PhysicsWorld::ResizePerBox(size_t count) {
    boxes_.resize(count);
    bounds_.resize(count);
    layerOf_.resize(count);
    trigger_.resize(count);
    axisAligned_.resize(count);
    colliderIds_.resize(count);
    serials_.resize(count);
    owners_.resize(count);
}

void PhysicsWorld::PrefetchAhead(size_t i) const {
    // Asks for what the pass reads a few colliders from now, in stages along the chain
    // collider -> object -> transform, so each load was started a few colliders earlier:
    // the next load in a chain needs the pointer the previous one brings in.
    constexpr size_t kCollider = 12;
    constexpr size_t kObject = 8;
    constexpr size_t kTransform = 4;
    const size_t count = proxies_.size();
    if (i + kCollider < count) PrefetchWhole(*proxies_[i + kCollider].collider);
    if (i + kObject < count) PrefetchWhole(proxies_[i + kObject].collider->GetGameObject());
    if (i + kTransform < count) PrefetchWhole(proxies_[i + kTransform].collider->GetTransform());
}

void PhysicsWorld::GroupByLayer() {
    // Counting sort of the boxes by layer: each layer's boxes end up contiguous.
    std::array<uint32_t, LayerMatrix::kLayerCount> counts{};
    triggersInLayer_.fill(0);
    for (size_t i = 0; i < layerOf_.size(); ++i) {
        if (layerOf_[i] < 0) continue;
        ++counts[static_cast<size_t>(layerOf_[i])];
        triggersInLayer_[static_cast<size_t>(layerOf_[i])] += trigger_[i];
    }
    layerStart_[0] = 0;
    for (size_t l = 0; l < counts.size(); ++l) layerStart_[l + 1] = layerStart_[l] + counts[l];
    byLayer_.resize(layerStart_.back());
    std::array<uint32_t, LayerMatrix::kLayerCount> next{};
    for (size_t l = 0; l < next.size(); ++l) next[l] = layerStart_[l];
    for (size_t i = 0; i < layerOf_.size(); ++i) {
        if (layerOf_[i] >= 0) byLayer_[next[static_cast<size_t>(layerOf_[i])]++] = static_cast<uint32_t>(i);
    }
}

std::span<const uint32_t> PhysicsWorld::LayerMembers(int layer) const {
    const auto l = static_cast<size_t>(layer);
    return std::span<const uint32_t>(byLayer_).subspan(layerStart_[l], layerStart_[l + 1] - layerStart_[l]);
}

void PhysicsWorld::FindOverlaps() {
    pairs_.BeginStep();
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        const auto membersA = LayerMembers(a);
        if (membersA.empty()) continue;
        for (int b = a; b < LayerMatrix::kLayerCount; ++b) {
            // Ignored layer pairs are never swept, so a crowd on a layer that ignores
            // itself costs nothing among its own members.
            if (layers.IsIgnored(a, b)) continue;
            if (triggersInLayer_[static_cast<size_t>(a)] == 0 && triggersInLayer_[static_cast<size_t>(b)] == 0) continue;
            const auto membersB = LayerMembers(b);
            if (membersB.empty()) continue;
            candidates_.clear();
            if (a == b) {
                sweep_.FindPairsWithin(bounds_, membersA, candidates_);
            } else {
                sweep_.FindPairsBetween(bounds_, membersA, membersB, candidates_);
            }
            KeepOverlapping(candidates_);
        }
    }
}

void PhysicsWorld::KeepOverlapping(std::span<const SweepAndPrune::Pair> candidates) {
    for (const auto& [i, j] : candidates) {
        if (!trigger_[i] && !trigger_[j]) continue;
        if (owners_[i] == owners_[j]) continue;
        // Bounds of axis-aligned boxes are the boxes themselves: the sweep already decided.
        if (!(axisAligned_[i] && axisAligned_[j]) && !BoxesOverlap(boxes_[i], boxes_[j])) continue;
        pairs_.Add({colliderIds_[i], serials_[i]}, {colliderIds_[j], serials_[j]});
    }
}

}  // namespace engine::detail
