/*
 * Registers the engine's built-in types with the type registry: GameObject, with SetActive as an
 * operation, and Transform directly, and the physics, interface and render types through their own
 * functions.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

void ReflectGameObject(TypeBuilder<GameObject>& type) { type.Operation("SetActive", &GameObject::SetActive); }

}  // namespace

void RegisterEngineTypes() {
    TypeRegistry::Add<GameObject>("GameObject", &ReflectGameObject);
    TypeRegistry::Add<Transform>("Transform");
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
}

}  // namespace engine
