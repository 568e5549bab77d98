/*
 * Ties an object's slot in the table to the lifetime of its Object base.
 */
#include "engine/scene/Object.h"

#include "engine/scene/ObjectTable.h"

namespace engine {

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::~Object() { ObjectTable::Unregister(id_); }

}  // namespace engine
