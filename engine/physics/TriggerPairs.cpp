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
    notices_.clear();
}

void TriggerPairs::Dispatch() {
    std::sort(current_.begin(), current_.end());
    CollectNotices();
    previous_.swap(current_);
    // Handlers may add, enable, disable or destroy colliders; each delivery re-checks both
    // sides, and the notice list itself is not touched by them.
    for (const Notice& notice : notices_) Deliver(notice);
    notices_.clear();
}

void TriggerPairs::CollectNotices() {
    notices_.clear();
    entered_.clear();
    auto p = previous_.begin();
    auto c = current_.begin();
    while (p != previous_.end() || c != current_.end()) {
        if (c == current_.end() || (p != previous_.end() && p->key < c->key)) {
            // Ended. Delivery drops the leave if a side stopped taking part meanwhile.
            notices_.push_back({*p, false});
            ++p;
        } else if (p == previous_.end() || c->key < p->key) {
            entered_.push_back({*c, true});
            ++c;
        } else {
            ++p;
            ++c;
        }
    }
    notices_.insert(notices_.end(), entered_.begin(), entered_.end());
}

void TriggerPairs::Deliver(const Notice& notice) {
    DeliverTo(notice.contact.a, notice.contact.b, notice.enter);
    DeliverTo(notice.contact.b, notice.contact.a, notice.enter);
}

void TriggerPairs::DeliverTo(const Side& self, const Side& other, bool enter) {
    BoxCollider* mine = PhysicsWorld::LiveCollider(self.collider, self.serial);
    if (!mine) return;
    GameObject& object = mine->GetGameObject();
    // Indexes, not iterators: a handler may add components to the object.
    for (size_t i = 0; i < object.GetComponents().size(); ++i) {
        mine = PhysicsWorld::LiveCollider(self.collider, self.serial);
        BoxCollider* theirs = PhysicsWorld::LiveCollider(other.collider, other.serial);
        if (!mine || !theirs) return;
        Component& component = *object.GetComponents()[i];
        if (enter) {
            component.OnTriggerEnter(*theirs);
        } else {
            component.OnTriggerExit(*theirs);
        }
    }
}

}  // namespace engine::detail
