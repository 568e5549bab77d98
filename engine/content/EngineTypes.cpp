/*
 * Adds GameObject and Transform to the type registry under those names, and offers GameObject's
 * SetActive as an operation.
 */
#include "engine/content/EngineTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void ReflectGameObject(TypeBuilder<GameObject>& type) { type.Operation("SetActive", &GameObject::SetActive); }

}  // namespace

void RegisterEngineTypes() {
    TypeRegistry::Add<GameObject>("GameObject", &ReflectGameObject);
    TypeRegistry::Add<Transform>("Transform");
}

}  // namespace engine
