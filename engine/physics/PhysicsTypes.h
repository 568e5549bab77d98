#pragma once

namespace engine {

// Registers the physics components with the type registry (BoxCollider) so content can
// name them; called once at start-up with the other engine types.
void RegisterPhysicsTypes();

}  // namespace engine
