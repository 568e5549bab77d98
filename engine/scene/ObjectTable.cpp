#include "engine/scene/ObjectTable.h"

#include <memory>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// One slot is one word: a live object's address, or, for a free slot, the generation its
// next object will get, shifted left with the lowest bit set (objects are aligned, so an
// address never has it). A live object's generation is its own id's, so finding an id
// checks the object itself. Slots come in fixed pages, so the table grows without copying
// and wastes at most one page.
constexpr uint32_t kPageBits = 12;
constexpr uint32_t kPageSlots = 1u << kPageBits;
constexpr uintptr_t kFreeBit = 1;

uintptr_t FreeSlot(uint32_t nextGeneration) { return (uintptr_t{nextGeneration} << 1) | kFreeBit; }

struct TableState {
    std::vector<std::unique_ptr<uintptr_t[]>> pages;
    uint32_t slotCount = 1;  // slot 0 is never used, so index 0 stays null
    std::vector<uint32_t> freeSlots;
    size_t live = 0;

    uintptr_t& SlotAt(uint32_t index) { return pages[index >> kPageBits][index & (kPageSlots - 1)]; }
};

// Never destroyed: objects held by other statics (the scene registry, asset caches) may
// unregister during static teardown, after a destructible table would be gone.
TableState& State() {
    static TableState* state = [] {
        auto* fresh = new TableState();
        fresh->pages.push_back(std::make_unique<uintptr_t[]>(kPageSlots));
        fresh->pages[0][0] = FreeSlot(1);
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
        index = s.slotCount++;
        if ((index >> kPageBits) == s.pages.size()) s.pages.push_back(std::make_unique<uintptr_t[]>(kPageSlots));
        s.SlotAt(index) = FreeSlot(1);
    }
    uintptr_t& slot = s.SlotAt(index);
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
    s.SlotAt(id.index) = FreeSlot(next);
    s.freeSlots.push_back(id.index);
    --s.live;
}

void ObjectTable::Prefetch(ObjectId id) {
    auto& s = State();
    if (id.index < s.slotCount) __builtin_prefetch(&s.SlotAt(id.index));
}

void ObjectTable::PrefetchObject(ObjectId id, size_t bytes) {
    auto& s = State();
    if (id.index >= s.slotCount) return;
    const uintptr_t slot = s.SlotAt(id.index);
    if ((slot & kFreeBit) == 0) PrefetchBytes(reinterpret_cast<const void*>(slot), bytes);
}

Object* ObjectTable::Find(ObjectId id) {
    auto& s = State();
    if (id.index >= s.slotCount || id.IsNull()) return nullptr;
    const uintptr_t slot = s.SlotAt(id.index);
    if (slot & kFreeBit) return nullptr;
    auto* object = reinterpret_cast<Object*>(slot);
    return object->GetId().generation == id.generation ? object : nullptr;
}

size_t ObjectTable::LiveCount() { return State().live; }

}  // namespace engine
