/*
 * Makes BoxCollider known to the type registry under its class name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() { TypeRegistry::Add<BoxCollider>("BoxCollider"); }

}  // namespace engine
