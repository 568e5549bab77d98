#include "engine/scene/ObjectTable.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct TableState {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 stays null
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Never destroyed: objects held by other statics (the scene registry, asset caches) may
// unregister during static teardown, after a destructible table would be gone.
TableState& State() {
    static TableState* state = new TableState();
    return *state;
}

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
    auto& s = State();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back(Slot{});
    }
    s.slots[index].object = object;
    ++s.live;
    return {index, s.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& s = State();
    if (id.index == 0 || id.index >= s.slots.size()) return;
    Slot& slot = s.slots[id.index];
    if (slot.generation != id.generation || slot.object == nullptr) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // zero means null; skip it on wrap-around
    s.freeSlots.push_back(id.index);
    --s.live;
}

void ObjectTable::Prefetch(ObjectId id) {
    auto& s = State();
    if (id.index < s.slots.size()) __builtin_prefetch(&s.slots[id.index]);
}

Object* ObjectTable::Find(ObjectId id) {
    auto& s = State();
    if (id.index >= s.slots.size()) return nullptr;
    const Slot& slot = s.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() { return State().live; }

}  // namespace engine
