/*
 * Keeps a collider registered with the physics world just while it is enabled, and exposes its
 * settings, but not its proxy bookkeeping, to reflection.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnable() { detail::PhysicsWorld::Get().Register(*this); }

void BoxCollider::OnDisable() { detail::PhysicsWorld::Get().Unregister(*this); }

}  // namespace engine
