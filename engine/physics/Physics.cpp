/*
 * Forwards each static call to the single PhysicsWorld, which owns the layer matrix and the pairs,
 * so all callers share one state.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    detail::PhysicsWorld::Get().layers.SetIgnored(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return detail::PhysicsWorld::Get().layers.IsIgnored(layerA, layerB);
}

void Physics::Step() { detail::PhysicsWorld::Get().Step(); }

void Physics::Reset() { detail::PhysicsWorld::Get().Reset(); }

}  // namespace engine
