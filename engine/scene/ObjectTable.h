#pragma once

#include <cstddef>

#include "engine/scene/ObjectId.h"

namespace engine {

class Object;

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
};

}  // namespace engine
