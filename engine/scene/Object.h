#pragma once

#include <string>

#include "engine/scene/ObjectId.h"

namespace engine {

// Base of every engine object reachable through Ref<T>: game objects, components and
// assets. An object registers itself in the object table for its whole lifetime, so a
// Ref to it reads as null once it is deleted. Objects are neither copyable nor movable;
// copies of game objects are made by Instantiate.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    ObjectId id_;
    std::string name_;
};

}  // namespace engine
