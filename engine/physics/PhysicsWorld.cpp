#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Transform.h"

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
    proxies_.push_back(
        {&collider, &collider.GetGameObject(), &collider.GetTransform(), collider.proxySerial_, -1, false, {}});
}

void PhysicsWorld::Unregister(BoxCollider& collider) {
    if (collider.proxyIndex_ < 0) return;
    const auto index = static_cast<size_t>(collider.proxyIndex_);
    if (proxies_[index].group >= 0) leavers_.emplace_back(proxies_[index].group, proxies_[index].serial);
    proxies_[index] = proxies_.back();
    proxies_[index].collider->proxyIndex_ = static_cast<int32_t>(index);
    proxies_.pop_back();
    collider.proxyIndex_ = -1;
}

void PhysicsWorld::Reset() {
    layers.Clear();
    pairs_.Clear();
    DissolveAllGroups(false);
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
    UpdateGroups();
    PlaceGroupBoxes();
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
    placements_.clear();
    for (Group& group : groups_) group.members.clear();
    joiners_.clear();
    siblings_.Forget();
    for (int l = 0; l < LayerMatrix::kLayerCount; ++l) meetsItself_[static_cast<size_t>(l)] = !layers.IsIgnored(l, l);
    size_t i = 0;
    while (i < proxies_.size()) {
        PrefetchAhead(i);
        const BoxCollider& collider = *proxies_[i].collider;
        const GameObject& object = *proxies_[i].object;
        if (object.IsDestroyPending()) {
            Unregister(*proxies_[i].collider);
            continue;
        }
        ReadBox(i, collider, object);
        trigger_[i] = collider.isTrigger ? 1 : 0;
        colliderIds_[i] = collider.GetId();
        serials_[i] = proxies_[i].serial;
        owners_[i] = &object;
        SortIntoGroup(i);
        ++i;
    }
    ResizePerBox(proxies_.size());
}

void PhysicsWorld::ReadBox(size_t i, const BoxCollider& collider, const GameObject& object) {
    const Transform& transform = *proxies_[i].transform;
    const int layer = LayerMatrix::IsValidLayer(object.GetLayer()) ? object.GetLayer() : -1;
    LocalBoxCache& cache = proxies_[i].cache;
    // Most boxes had nothing set since the last step: their stamps say so without a look at
    // their values. A box whose stamp moved may still have been given the values it had.
    const bool unchanged = cache.Unchanged(collider, transform, layer);
    const bool sameShape = unchanged || cache.SameShape(collider, transform, layer);
    const bool resting = unchanged || (sameShape && cache.SamePlace(transform));
    const Transform* parent = transform.GetParent();
    const Placement& placement =
        !placements_.empty() && placements_.back().parent == parent ? placements_.back() : PlacementOf(parent);
    if (sameShape && placement.onlyMoved && cache.CapturedUnderMovedParent()) {
        if (!unchanged) cache.MoveTo(transform);
        boxes_[i] = cache.PlaceUnder(placement.offset);
        bounds_[i] = cache.BoundsUnder(placement.offset);
        axisAligned_[i] = cache.IsAxisAligned() ? 1 : 0;
    } else {
        CaptureBox(i, collider, layer, placement.onlyMoved);
    }
    resting_[i] = resting ? 1 : 0;
    layerOf_[i] = layer;
}

void PhysicsWorld::CaptureBox(size_t i, const BoxCollider& collider, int layer, bool parentOnlyMoved) {
    const Transform& transform = *proxies_[i].transform;
    const Matrix4x4 localToWorld = siblings_.WorldOf(transform);
    boxes_[i] = OrientedBox::FromLocalBox(localToWorld, collider.center, collider.size);
    bounds_[i] = boxes_[i].Bounds();
    axisAligned_[i] = boxes_[i].IsAxisAligned() ? 1 : 0;
    proxies_[i].cache.Capture(collider, transform, layer, localToWorld, boxes_[i], parentOnlyMoved);
}

void PhysicsWorld::SortIntoGroup(size_t i) {
    Proxy& proxy = proxies_[i];
    groupOf_[i] = -1;
    if (proxy.group >= 0) {
        if (resting_[i]) {
            groups_[static_cast<size_t>(proxy.group)].members.push_back(static_cast<uint32_t>(i));
            groupOf_[i] = proxy.group;
        } else {
            leavers_.emplace_back(proxy.group, proxy.serial);
            proxy.group = -1;
        }
    } else if (resting_[i] && layerOf_[i] >= 0 && meetsItself_[static_cast<size_t>(layerOf_[i])]) {
        joiners_.push_back(static_cast<uint32_t>(i));
    }
}

const PhysicsWorld::Placement& PhysicsWorld::PlacementOf(const Transform* parent) {
    // Siblings are usually registered together, so the last parent read is nearly always
    // the one asked for; a short list covers a crowd and a road taking turns.
    if (lastPlacement_ < placements_.size() && placements_[lastPlacement_].parent == parent) {
        return placements_[lastPlacement_];
    }
    for (size_t k = placements_.size(); k-- > 0;) {
        if (placements_[k].parent == parent) {
            lastPlacement_ = k;
            return placements_[k];
        }
    }
    Placement placement;
    placement.parent = parent;
    if (parent) {
        const Matrix4x4 m = parent->LocalToWorldMatrix();
        placement.offset = m.GetPosition();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                placement.onlyMoved = placement.onlyMoved && m.m[r][c] == (r == c ? 1.0f : 0.0f);
            }
        }
    }
    if (placements_.size() >= 8) placements_.erase(placements_.begin());
    placements_.push_back(placement);
    lastPlacement_ = placements_.size() - 1;
    return placements_.back();
}

void PhysicsWorld::ResizePerBox(size_t count) {
    boxes_.resize(count);
    bounds_.resize(count);
    layerOf_.resize(count);
    trigger_.resize(count);
    axisAligned_.resize(count);
    resting_.resize(count);
    groupOf_.resize(count);
    colliderIds_.resize(count);
    serials_.resize(count);
    owners_.resize(count);
}

void PhysicsWorld::PrefetchAhead(size_t i) const {
    // Asks for what the pass reads a few colliders from now: the collider, its object and
    // its transform are separate allocations, and the proxy names all three, so their loads
    // overlap instead of each waiting for the one before.
    constexpr size_t kAhead = 12;
    if (i + kAhead >= proxies_.size()) return;
    const Proxy& ahead = proxies_[i + kAhead];
    PrefetchWhole(*ahead.collider);
    PrefetchWhole(*ahead.object);
    PrefetchWhole(*ahead.transform);
}

void PhysicsWorld::UpdateGroups() {
    // Pairs kept under another matrix may be ones it now keeps apart (or the other way
    // round): every group gives its pairs back and is made afresh from the next step.
    if (!(layers == layersOfGroups_)) {
        DissolveAllGroups(true);
        joiners_.clear();
        layersOfGroups_ = layers;
        return;
    }
    LetLeaversGo();
    TakeInJoiners();
}

void PhysicsWorld::DissolveAllGroups(bool returnPairs) {
    for (Group& group : groups_) {
        if (returnPairs) pairs_.ReturnKept(group.kept);
    }
    for (Proxy& proxy : proxies_) proxy.group = -1;
    std::fill(groupOf_.begin(), groupOf_.end(), -1);
    groups_.clear();
    freeGroups_.clear();
    groupByKey_.clear();
    leavers_.clear();
}

void PhysicsWorld::LetLeaversGo() {
    // A member that changed, stopped taking part or was destroyed hands back its pairs:
    // from this step they are found (or leave) like any other.
    if (leavers_.empty()) return;
    std::sort(leavers_.begin(), leavers_.end());
    const auto left = [this](int32_t group, uint32_t serial) {
        return std::binary_search(leavers_.begin(), leavers_.end(), std::pair{group, serial});
    };
    for (size_t g = 0; g < groups_.size(); ++g) {
        Group& group = groups_[g];
        const auto id = static_cast<int32_t>(g);
        if (!group.live || !std::binary_search(leavers_.begin(), leavers_.end(), std::pair{id, 0u},
                                               [](const auto& a, const auto& b) { return a.first < b.first; })) {
            continue;
        }
        size_t stay = 0;
        for (const TriggerPairs::Contact& contact : group.kept) {
            if (left(id, contact.a.serial) || left(id, contact.b.serial)) {
                returned_.push_back(contact);
            } else {
                group.kept[stay++] = contact;
            }
        }
        group.kept.resize(stay);
    }
    leavers_.clear();
    pairs_.ReturnKept(returned_);
}

void PhysicsWorld::TakeInJoiners() {
    // A collider resting on a layer that meets itself joins the group of its parent and
    // layer; its pairs with the members were found in the last step, so they are taken
    // from there.
    if (joiners_.empty()) return;
    std::vector<uint8_t>& grew = grewGroups_;
    grew.assign(groups_.size(), 0);
    for (uint32_t i : joiners_) {
        Proxy& proxy = proxies_[i];
        proxy.group = GroupFor(proxy.transform->GetParent(), layerOf_[i]);
        groups_[static_cast<size_t>(proxy.group)].members.push_back(i);
        groupOf_[i] = proxy.group;
        proxy.joining = true;
        grew.resize(groups_.size(), 0);
        grew[static_cast<size_t>(proxy.group)] = 1;
    }
    MarkMembersOfGrownGroups();
    pairs_.TakeKept([this](const TriggerPairs::Contact& contact) {
        const int32_t a = MarkOf(contact.a.serial);
        const int32_t b = MarkOf(contact.b.serial);
        // Same group, and at least one side new to it.
        if (a == 0 || b == 0 || (a >> 1) != (b >> 1) || !((a | b) & 1)) return false;
        groups_[static_cast<size_t>((a >> 1) - 1)].kept.push_back(contact);
        return true;
    });
    for (uint32_t i : joiners_) proxies_[i].joining = false;
}

void PhysicsWorld::MarkMembersOfGrownGroups() {
    // A table by serial over the members' range (colliders of one group are mostly
    // registered together, so the range is short): (group + 1) * 2, plus 1 for a joiner.
    uint32_t low = UINT32_MAX;
    uint32_t high = 0;
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!grewGroups_[g]) continue;
        for (uint32_t member : groups_[g].members) {
            low = std::min(low, proxies_[member].serial);
            high = std::max(high, proxies_[member].serial);
        }
    }
    markBase_ = low;
    sparseMarks_.clear();
    marks_.clear();
    // Members registered far apart (one enabled again long after the others) would make
    // the table long: they are looked up in a sorted list instead.
    const bool dense = high - low < 16 * proxies_.size() + 4096;
    if (dense) marks_.assign(high - low + 1, 0);
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!grewGroups_[g]) continue;
        for (uint32_t member : groups_[g].members) {
            const uint32_t serial = proxies_[member].serial;
            const int32_t mark = static_cast<int32_t>(g + 1) * 2 + (proxies_[member].joining ? 1 : 0);
            if (dense) {
                marks_[serial - low] = mark;
            } else {
                sparseMarks_.emplace_back(serial, mark);
            }
        }
    }
    std::sort(sparseMarks_.begin(), sparseMarks_.end());
}

int32_t PhysicsWorld::MarkOf(uint32_t serial) const {
    if (!sparseMarks_.empty()) {
        const auto found = std::lower_bound(sparseMarks_.begin(), sparseMarks_.end(), std::pair{serial, INT32_MIN});
        return found != sparseMarks_.end() && found->first == serial ? found->second : 0;
    }
    if (serial < markBase_ || serial - markBase_ >= marks_.size()) return 0;
    return marks_[serial - markBase_];
}

int32_t PhysicsWorld::GroupFor(const Transform* parent, int layer) {
    const auto key = std::pair{parent, layer};
    const auto found = groupByKey_.find(key);
    if (found != groupByKey_.end() && groups_[static_cast<size_t>(found->second)].live) return found->second;
    int32_t id;
    if (!freeGroups_.empty()) {
        id = freeGroups_.back();
        freeGroups_.pop_back();
    } else {
        id = static_cast<int32_t>(groups_.size());
        groups_.emplace_back();
    }
    Group& group = groups_[static_cast<size_t>(id)];
    group.parent = parent;
    group.layer = layer;
    group.live = true;
    group.kept.clear();
    groupByKey_[key] = id;
    return id;
}

void PhysicsWorld::PlaceGroupBoxes() {
    // Each group of two or more members gets one box around them, after the colliders' own.
    groupAtBox_.clear();
    bounds_.resize(proxies_.size());
    for (size_t g = 0; g < groups_.size(); ++g) {
        Group& group = groups_[g];
        if (group.live && group.members.empty()) {
            // Everyone left: its kept pairs went back with them.
            group.live = false;
            groupByKey_.erase({group.parent, group.layer});
            freeGroups_.push_back(static_cast<int32_t>(g));
        }
        if (group.members.size() < 2) continue;
        Aabb around = bounds_[group.members[0]];
        for (uint32_t member : group.members) {
            const Aabb& b = bounds_[member];
            around.min = {std::min(around.min.x, b.min.x), std::min(around.min.y, b.min.y),
                          std::min(around.min.z, b.min.z)};
            around.max = {std::max(around.max.x, b.max.x), std::max(around.max.y, b.max.y),
                          std::max(around.max.z, b.max.z)};
        }
        group.box = static_cast<uint32_t>(bounds_.size());
        bounds_.push_back(around);
        groupAtBox_.push_back(static_cast<int32_t>(g));
    }
}

void PhysicsWorld::GroupByLayer() {
    // Counting sorts of the boxes by layer: each layer's boxes end up contiguous, once all
    // of them (for sweeps between two layers) and once with groups standing as one box (for
    // the sweep within a layer).
    const size_t count = proxies_.size();
    std::array<uint32_t, LayerMatrix::kLayerCount> counts{};
    std::array<uint32_t, LayerMatrix::kLayerCount> within{};
    triggersInLayer_.fill(0);
    for (size_t i = 0; i < count; ++i) {
        if (layerOf_[i] < 0) continue;
        const auto l = static_cast<size_t>(layerOf_[i]);
        ++counts[l];
        triggersInLayer_[l] += trigger_[i];
        if (!InGroupBox(i)) ++within[l];
    }
    for (int32_t g : groupAtBox_) ++within[static_cast<size_t>(groups_[static_cast<size_t>(g)].layer)];
    layerStart_[0] = 0;
    withinStart_[0] = 0;
    for (size_t l = 0; l < counts.size(); ++l) {
        layerStart_[l + 1] = layerStart_[l] + counts[l];
        withinStart_[l + 1] = withinStart_[l] + within[l];
    }
    byLayer_.resize(layerStart_.back());
    withinLayer_.resize(withinStart_.back());
    std::array<uint32_t, LayerMatrix::kLayerCount> next{};
    std::array<uint32_t, LayerMatrix::kLayerCount> nextWithin{};
    for (size_t l = 0; l < next.size(); ++l) {
        next[l] = layerStart_[l];
        nextWithin[l] = withinStart_[l];
    }
    for (size_t i = 0; i < count; ++i) {
        if (layerOf_[i] < 0) continue;
        const auto l = static_cast<size_t>(layerOf_[i]);
        byLayer_[next[l]++] = static_cast<uint32_t>(i);
        if (!InGroupBox(i)) withinLayer_[nextWithin[l]++] = static_cast<uint32_t>(i);
    }
    for (int32_t g : groupAtBox_) {
        const Group& group = groups_[static_cast<size_t>(g)];
        withinLayer_[nextWithin[static_cast<size_t>(group.layer)]++] = group.box;
    }
}

std::span<const uint32_t> PhysicsWorld::LayerMembers(int layer) const {
    const auto l = static_cast<size_t>(layer);
    return std::span<const uint32_t>(byLayer_).subspan(layerStart_[l], layerStart_[l + 1] - layerStart_[l]);
}

std::span<const uint32_t> PhysicsWorld::SweptWithin(int layer) const {
    const auto l = static_cast<size_t>(layer);
    return std::span<const uint32_t>(withinLayer_).subspan(withinStart_[l], withinStart_[l + 1] - withinStart_[l]);
}

void PhysicsWorld::FindOverlaps() {
    pairs_.BeginStep();
    sweep_.BeginStep();
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        const auto membersA = LayerMembers(a);
        if (membersA.empty()) continue;
        for (int b = a; b < LayerMatrix::kLayerCount; ++b) {
            // Ignored layer pairs are never swept, so a crowd on a layer that ignores
            // itself costs nothing among its own members.
            if (layers.IsIgnored(a, b)) continue;
            if (triggersInLayer_[static_cast<size_t>(a)] == 0 && triggersInLayer_[static_cast<size_t>(b)] == 0)
                continue;
            const auto membersB = LayerMembers(b);
            if (membersB.empty()) continue;
            if (a == b) {
                FindOverlapsWithin(a);
                continue;
            }
            // Groups stand as one box here too: a stack of resting gates costs one box in
            // the sweep against the crowd, and its members are swept only where it is met.
            candidates_.clear();
            sweep_.FindPairsBetween(bounds_, SweptWithin(a), SweptWithin(b), candidates_);
            KeepOverlappingThroughGroups();
        }
    }
}

void PhysicsWorld::FindOverlapsWithin(int layer) {
    // Groups stand as one box each; what their box meets is swept again against their
    // members. Pairs among the members of one group are the kept ones.
    candidates_.clear();
    sweep_.FindPairsWithin(bounds_, SweptWithin(layer), candidates_);
    KeepOverlappingThroughGroups();
}

void PhysicsWorld::KeepOverlappingThroughGroups() {
    partners_.resize(groupAtBox_.size());
    for (auto& partners : partners_) partners.clear();
    groupPairs_.clear();
    expanded_.clear();
    const auto base = static_cast<uint32_t>(proxies_.size());
    for (const auto& [i, j] : candidates_) {
        if (!IsGroupBox(i) && !IsGroupBox(j)) {
            expanded_.emplace_back(i, j);
        } else if (IsGroupBox(i) && IsGroupBox(j)) {
            groupPairs_.emplace_back(i, j);
        } else {
            partners_[(IsGroupBox(i) ? i : j) - base].push_back(IsGroupBox(i) ? j : i);
        }
    }
    KeepOverlapping(expanded_);
    for (size_t k = 0; k < partners_.size(); ++k) {
        if (partners_[k].empty()) continue;
        expanded_.clear();
        const std::vector<uint32_t>& members = groups_[static_cast<size_t>(groupAtBox_[k])].members;
        if (partners_[k].size() <= kFewPartners) {
            PairWithFew(members, partners_[k]);
        } else {
            sweep_.FindPairsBetween(bounds_, members, partners_[k], expanded_);
        }
        KeepOverlapping(expanded_);
    }
    for (const auto& [i, j] : groupPairs_) {
        expanded_.clear();
        sweep_.FindPairsBetween(bounds_, GroupOfBox(i).members, GroupOfBox(j).members, expanded_);
        KeepOverlapping(expanded_);
    }
}

void PhysicsWorld::PairWithFew(std::span<const uint32_t> members, std::span<const uint32_t> partners) {
    // One or two boxes met a group's box (a gate stack beside the road and the one thing
    // that reaches it): a look at each member's bounds costs less than sorting them.
    for (const uint32_t member : members) {
        for (const uint32_t partner : partners) {
            if (bounds_[member].Overlaps(bounds_[partner])) expanded_.emplace_back(member, partner);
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
