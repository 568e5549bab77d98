#pragma once

#include "engine/scene/ObjectId.h"

namespace engine {

// Base of every engine object reachable through Ref<T>: game objects, components and
// assets. An object registers itself in the object table for its whole lifetime, so a
// Ref to it reads as null once it is deleted. Objects are neither copyable nor movable;
// copies of game objects are made by Instantiate. Names belong to game objects and assets,
// the objects that are looked up by name; a component has none of its own.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
