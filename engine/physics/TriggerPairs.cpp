#include "engine/physics/TriggerPairs.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

void TriggerPairs::Add(Side a, Side b) {
    if (b.serial < a.serial) std::swap(a, b);
    current_.push_back({(uint64_t{a.serial} << 32) | b.serial, a, b});
}

void TriggerPairs::Clear() {
    previous_.clear();
    current_.clear();
    left_.clear();
    entered_.clear();
}

void TriggerPairs::Dispatch() {
    std::sort(current_.begin(), current_.end());
    CollectNotices();
    previous_.swap(current_);
    // Handlers may add, enable, disable or destroy colliders; each delivery re-checks both
    // sides, and the notice lists themselves are not touched by them.
    for (const Contact& contact : left_) Deliver(contact, false);
    for (const Contact& contact : entered_) Deliver(contact, true);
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
            left_.push_back(*p);
            ++p;
        } else if (p == previous_.end() || c->key < p->key) {
            entered_.push_back(*c);
            ++c;
        } else {
            ++p;
            ++c;
        }
    }
}

void TriggerPairs::Deliver(const Contact& contact, bool enter) {
    DeliverTo(contact.a, contact.b, enter);
    DeliverTo(contact.b, contact.a, enter);
}

void TriggerPairs::DeliverTo(const Side& self, const Side& other, bool enter) {
    BoxCollider* mine = PhysicsWorld::LiveCollider(self.collider, self.serial);
    BoxCollider* theirs = PhysicsWorld::LiveCollider(other.collider, other.serial);
    if (!mine || !theirs) return;
    GameObject& object = mine->GetGameObject();
    // Only a handler can change what takes part, so both sides are checked again only
    // after one ran. Indexes, not iterators: a handler may add components to the object.
    bool handlerRan = false;
    for (size_t i = 0; i < object.GetComponents().size(); ++i) {
        Component& component = *object.GetComponents()[i];
        if (enter ? component.noTriggerEnter_ : component.noTriggerExit_) continue;
        if (handlerRan) {
            mine = PhysicsWorld::LiveCollider(self.collider, self.serial);
            theirs = PhysicsWorld::LiveCollider(other.collider, other.serial);
            if (!mine || !theirs) return;
        }
        if (enter) {
            component.OnTriggerEnter(*theirs);
        } else {
            component.OnTriggerExit(*theirs);
        }
        handlerRan = true;
    }
}

}  // namespace engine::detail
