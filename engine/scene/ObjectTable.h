#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/PagedVector.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectId.h"

namespace engine {

// The slot table behind every Ref: maps ids to live objects. Freed slots are reused with
// a new generation, so stale ids never reach a newer object. Main thread only.
class ObjectTable {
public:
    // Gives `object` a fresh id; called by Object's constructor.
    static ObjectId Register(Object* object);
    // Frees the slot; called by Object's destructor.
    static void Unregister(ObjectId id);
    // The live object with this id, or nullptr when it is null or dead.
    static Object* Find(ObjectId id);
    // Starts loading the table's entry for `id` ahead of a Find (a cache hint; changes
    // nothing Find returns), for loops that look up many objects in turn.
    static void Prefetch(ObjectId id);
    // Starts loading the first `bytes` bytes of the object in `id`'s slot, read from the
    // slot without checking the generation (a cache hint: wrong or stale ids cost nothing).
    // Find itself reads the object, so a loop asks for it this way a few steps ahead.
    static void PrefetchObject(ObjectId id, size_t bytes);
    // Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    // One slot is one word: a live object's address, or, for a free slot, the generation
    // its next object will get, shifted left with the lowest bit set (objects are aligned,
    // so an address never has it). A live object's generation is its own id's, so finding
    // an id checks the object itself. Slots come in fixed pages, so the table grows without
    // copying and wastes at most one page.
    static constexpr size_t kPageSlots = size_t{1} << 12;
    static constexpr uintptr_t kFreeBit = 1;
    struct State {
        PagedVector<uintptr_t, kPageSlots> slots;  // slot 0 is never used, so index 0 stays null
        std::vector<uint32_t> freeSlots;
        size_t live = 0;
    };

    // Never destroyed: objects held by other statics (the scene registry, asset caches)
    // may unregister during static teardown, after a destructible table would be gone.
    // Find and the hints are inline, since the frame's loops over a crowd call them for
    // every runner.
    static State& TheState() {
        static State* const state = MakeState();
        return *state;
    }
    static State* MakeState();
    static uintptr_t FreeSlot(uint32_t nextGeneration) { return (uintptr_t{nextGeneration} << 1) | kFreeBit; }
    // A live slot holds the object's address itself.
    static Object* LiveObject(uintptr_t slot) {
        return reinterpret_cast<Object*>(slot);  // NOLINT(performance-no-int-to-ptr): the slot is the pointer
    }
};

inline Object* ObjectTable::Find(ObjectId id) {
    const State& s = TheState();
    if (id.index >= s.slots.size() || id.IsNull()) return nullptr;
    const uintptr_t slot = s.slots[id.index];
    if (slot & kFreeBit) return nullptr;
    Object* object = LiveObject(slot);
    return object->GetId().generation == id.generation ? object : nullptr;
}

inline void ObjectTable::Prefetch(ObjectId id) {
    const State& s = TheState();
    if (id.index < s.slots.size()) __builtin_prefetch(&s.slots[id.index]);
}

inline void ObjectTable::PrefetchObject(ObjectId id, size_t bytes) {
    const State& s = TheState();
    if (id.index >= s.slots.size()) return;
    const uintptr_t slot = s.slots[id.index];
    if ((slot & kFreeBit) == 0) PrefetchBytes(LiveObject(slot), bytes);
}

}  // namespace engine
