#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectTable.h"

namespace engine {

// A weak handle to an engine object of type T. It reads as null once the object has been
// destroyed (removed at the end of a frame), so a stale reference can never be followed.
// Fields that refer to other objects are Refs, never raw pointers.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->GetId() : ObjectId{}) {}
    Ref(T& object) : id_(object.GetId()) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The object, or nullptr when it is gone or the Ref was never set.
    T* Get() const { return static_cast<T*>(ObjectTable::Find(id_)); }
    T* operator->() const {
        T* object = Get();
        assert(object && "dereferenced a null or destroyed Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    // Builds a Ref from an id whose object is known to be a T (content loading, copies).
    static Ref FromId(ObjectId id) {
        Ref ref;
        ref.id_ = id;
        return ref;
    }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    // A destroyed object compares equal to nullptr, like a Ref that was never set.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace engine
