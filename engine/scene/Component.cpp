/*
 * Answers a component's questions from the game object it is attached to and leaves enabling to
 * Lifecycle.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

// Needs an attached component: gameObject_ is null until GameObject::AttachComponent sets it.
Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::GetTag() const { return gameObject_->GetTag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) { Lifecycle::SetComponentEnabled(*this, enabled); }

// Tests the pointer first, so an unattached component gives false.
bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

}  // namespace engine
