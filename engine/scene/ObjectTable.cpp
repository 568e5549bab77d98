/*
 * Hands out and takes back the slots behind object ids, reusing the most recently freed slot
 * first. A slot's next generation is stored in the slot itself while it is free.
 */
#include "engine/scene/ObjectTable.h"

namespace engine {

ObjectTable::State* ObjectTable::MakeState() {
    auto* fresh = new State();
    fresh->slots.emplace_back() = FreeSlot(1);
    return fresh;
}

ObjectId ObjectTable::Register(Object* object) {
    State& s = TheState();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back() = FreeSlot(1);
    }
    uintptr_t& slot = s.slots[index];
    // Read the generation before the address overwrites it. A slot freed at generation 1 holds (2
    // << 1) | 1 = 5, and 5 >> 1 gives 2.
    const auto generation = static_cast<uint32_t>(slot >> 1);
    slot = reinterpret_cast<uintptr_t>(object);
    ++s.live;
    return {index, generation};
}

void ObjectTable::Unregister(ObjectId id) {
    State& s = TheState();
    // Find reads the id from the object, which works here because `id_` outlives the body of
    // Object's destructor. A null or dead id frees nothing, so no slot enters the free list twice.
    if (Find(id) == nullptr) return;
    uint32_t next = id.generation + 1;
    if (next == 0) next = 1;  // zero means null; skip it on wrap-around
    s.slots[id.index] = FreeSlot(next);
    s.freeSlots.push_back(id.index);
    --s.live;
}

size_t ObjectTable::LiveCount() { return TheState().live; }

}  // namespace engine
