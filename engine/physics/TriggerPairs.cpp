#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"

namespace engine::detail {

void TriggerPairs::Add(Side a, Side b) {
    if (b.serial < a.serial) std::swap(a, b);
    current_.push_back({(uint64_t{a.serial} << 32) | b.serial, a, b});
}

void TriggerPairs::Clear() {
    previous_.clear();
    current_.clear();
    scratch_.clear();
    left_.clear();
    entered_.clear();
}

void TriggerPairs::ReturnKept(std::vector<Contact>& returned) {
    if (returned.empty()) return;
    std::sort(returned.begin(), returned.end());
    const size_t before = previous_.size();
    previous_.insert(previous_.end(), returned.begin(), returned.end());
    std::inplace_merge(previous_.begin(), previous_.begin() + static_cast<std::ptrdiff_t>(before), previous_.end());
    returned.clear();
}

void TriggerPairs::SortCurrent() {
    // A crowd in the road makes thousands of pairs a step: a radix sort of the keys, byte
    // by byte from the lowest, passing over bytes all keys share (serials are small, so most
    // of the high bytes of either half).
    constexpr size_t kSmall = 64;
    if (current_.size() < kSmall) {
        std::sort(current_.begin(), current_.end());
        return;
    }
    uint64_t anySet = 0;
    uint64_t allSet = ~uint64_t{0};
    for (const Contact& contact : current_) {
        anySet |= contact.key;
        allSet &= contact.key;
    }
    const uint64_t differing = anySet ^ allSet;
    scratch_.resize(current_.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0) continue;
        std::array<uint32_t, 256> start{};
        for (const Contact& contact : current_) ++start[(contact.key >> shift) & 0xFF];
        uint32_t total = 0;
        for (uint32_t& slot : start) total += std::exchange(slot, total);
        for (const Contact& contact : current_) scratch_[start[(contact.key >> shift) & 0xFF]++] = contact;
        current_.swap(scratch_);
    }
}

void TriggerPairs::Dispatch() {
    SortCurrent();
    CollectNotices();
    previous_.swap(current_);
    // Handlers may add, enable, disable or destroy colliders; each delivery re-checks both
    // sides. Neither step's list changes before the next step: the notices name places in
    // them (the last step's pairs are in current_ now).
    DeliverAll(current_, left_, false);
    DeliverAll(previous_, entered_, true);
    left_.clear();
    entered_.clear();
}

void TriggerPairs::CollectNotices() {
    left_.clear();
    entered_.clear();
    auto p = previous_.begin();
    auto c = current_.begin();
    while (p != previous_.end() || c != current_.end()) {
        if (c == current_.end() || (p != previous_.end() && p->key < c->key)) {
            // Ended. Delivery drops the leave if a side stopped taking part meanwhile.
            left_.push_back(static_cast<uint32_t>(p - previous_.begin()));
            ++p;
        } else if (p == previous_.end() || c->key < p->key) {
            entered_.push_back(static_cast<uint32_t>(c - current_.begin()));
            ++c;
        } else {
            ++p;
            ++c;
        }
    }
}

void TriggerPairs::DeliverAll(const std::vector<Contact>& contacts, const std::vector<uint32_t>& notices, bool enter) {
    // A crowd running through the road makes and ends hundreds of pairs a frame, each side
    // a separate allocation: the lookups are started a few contacts ahead, the table's
    // entries first and then the colliders they lead to.
    constexpr size_t kEntryAhead = 8;
    constexpr size_t kColliderAhead = 4;
    for (size_t k = 0; k < notices.size(); ++k) {
        if (k + kEntryAhead < notices.size()) {
            const Contact& ahead = contacts[notices[k + kEntryAhead]];
            ObjectTable::Prefetch(ahead.a.collider);
            ObjectTable::Prefetch(ahead.b.collider);
        }
        if (k + kColliderAhead < notices.size()) {
            const Contact& ahead = contacts[notices[k + kColliderAhead]];
            ObjectTable::PrefetchObject(ahead.a.collider, sizeof(BoxCollider));
            ObjectTable::PrefetchObject(ahead.b.collider, sizeof(BoxCollider));
        }
        // A handler that resets the physics empties both lists: nothing more is sent.
        if (notices[k] >= contacts.size()) return;
        Deliver(contacts[notices[k]], enter);
    }
}

void TriggerPairs::Deliver(const Contact& contact, bool enter) {
    BoxCollider* first = PhysicsWorld::LiveCollider(contact.a.collider, contact.a.serial);
    BoxCollider* second = PhysicsWorld::LiveCollider(contact.b.collider, contact.b.serial);
    if (!first || !second) return;
    // Only a handler can change what takes part: the second side needs the lookups again
    // only when the first side's ran.
    if (!DeliverTo(contact.a, contact.b, *first, *second, enter)) {
        DeliverTo(contact.b, contact.a, *second, *first, enter);
        return;
    }
    second = PhysicsWorld::LiveCollider(contact.b.collider, contact.b.serial);
    first = PhysicsWorld::LiveCollider(contact.a.collider, contact.a.serial);
    if (first && second) DeliverTo(contact.b, contact.a, *second, *first, enter);
}

bool TriggerPairs::DeliverTo(const Side& self, const Side& other, BoxCollider& live, BoxCollider& liveOther,
                             bool enter) {
    BoxCollider* mine = &live;
    BoxCollider* theirs = &liveOther;
    GameObject& object = mine->GetGameObject();
    // Both sides are checked again only after a handler ran. Indexes, not iterators: a
    // handler may add components to the object.
    bool handlerRan = false;
    for (size_t i = 0; i < object.GetComponents().size(); ++i) {
        Component& component = *object.GetComponents()[i];
        if (enter ? component.noTriggerEnter_ : component.noTriggerExit_) continue;
        if (handlerRan) {
            mine = PhysicsWorld::LiveCollider(self.collider, self.serial);
            theirs = PhysicsWorld::LiveCollider(other.collider, other.serial);
            if (!mine || !theirs) return true;
        }
        if (enter) {
            component.OnTriggerEnter(*theirs);
        } else {
            component.OnTriggerExit(*theirs);
        }
        handlerRan = true;
    }
    return handlerRan;
}

}  // namespace engine::detail
