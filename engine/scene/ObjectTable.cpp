#include "engine/scene/ObjectTable.h"

#include <vector>

#include "engine/core/PagedVector.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// One slot is one word: a live object's address, or, for a free slot, the generation its
// next object will get, shifted left with the lowest bit set (objects are aligned, so an
// address never has it). A live object's generation is its own id's, so finding an id
// checks the object itself. Slots come in fixed pages, so the table grows without copying
// and wastes at most one page.
constexpr size_t kPageSlots = size_t{1} << 12;
constexpr uintptr_t kFreeBit = 1;

uintptr_t FreeSlot(uint32_t nextGeneration) { return (uintptr_t{nextGeneration} << 1) | kFreeBit; }

struct TableState {
    PagedVector<uintptr_t, kPageSlots> slots;  // slot 0 is never used, so index 0 stays null
    std::vector<uint32_t> freeSlots;
    size_t live = 0;

    bool Holds(uint32_t index) const { return index < slots.size(); }
};

// Never destroyed: objects held by other statics (the scene registry, asset caches) may
// unregister during static teardown, after a destructible table would be gone.
TableState& State() {
    static TableState* state = [] {
        auto* fresh = new TableState();
        fresh->slots.emplace_back() = FreeSlot(1);
        return fresh;
    }();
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
        s.slots.emplace_back() = FreeSlot(1);
    }
    uintptr_t& slot = s.slots[index];
    const auto generation = static_cast<uint32_t>(slot >> 1);
    slot = reinterpret_cast<uintptr_t>(object);
    ++s.live;
    return {index, generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& s = State();
    if (Find(id) == nullptr) return;
    uint32_t next = id.generation + 1;
    if (next == 0) next = 1;  // zero means null; skip it on wrap-around
    s.slots[id.index] = FreeSlot(next);
    s.freeSlots.push_back(id.index);
    --s.live;
}

void ObjectTable::Prefetch(ObjectId id) {
    auto& s = State();
    if (s.Holds(id.index)) __builtin_prefetch(&s.slots[id.index]);
}

void ObjectTable::PrefetchObject(ObjectId id, size_t bytes) {
    auto& s = State();
    if (!s.Holds(id.index)) return;
    const uintptr_t slot = s.slots[id.index];
    if ((slot & kFreeBit) == 0) PrefetchBytes(reinterpret_cast<const void*>(slot), bytes);
}

Object* ObjectTable::Find(ObjectId id) {
    auto& s = State();
    if (!s.Holds(id.index) || id.IsNull()) return nullptr;
    const uintptr_t slot = s.slots[id.index];
    if (slot & kFreeBit) return nullptr;
    auto* object = reinterpret_cast<Object*>(slot);
    return object->GetId().generation == id.generation ? object : nullptr;
}

size_t ObjectTable::LiveCount() { return State().live; }

}  // namespace engine
