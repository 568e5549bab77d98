#include "engine/scene/GameObject.h"

#include <string>
#include <unordered_set>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {
namespace {

// The one copy of each tag's text that objects point at. Never destroyed, and its strings
// never move: objects held by other statics may read their tag during static teardown.
const std::string& SharedTag(std::string_view tag) {
    static auto* tags = new std::unordered_set<std::string>();
    return *tags->emplace(tag).first;
}

}  // namespace

GameObject::GameObject() : tag_(&SharedTag("Untagged")) {}

void GameObject::SetTag(std::string_view tag) { tag_ = &SharedTag(tag); }

GameObject::~GameObject() {
    // Behaviours first, the transform (always first in the list) last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    const int scene = parent ? parent->GetGameObject().GetSceneHandle() : SceneManager::GetActiveScene().handle;
    GameObject& object = SceneManager::CreateObjectInScene(std::move(name), scene);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    if (ActiveInHierarchy()) Lifecycle::ActivateComponent(ref);
    return ref;
}

bool GameObject::ActiveInHierarchy() const {
    if (!SceneManager::IsSceneLive(sceneHandle_)) return false;
    for (const Transform* t = transform_; t; t = t->GetParent()) {
        if (!t->GetGameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool isActive = ActiveInHierarchy();
    if (isActive && !wasActive) Lifecycle::Activate(*this);
    if (!isActive && wasActive) Lifecycle::Deactivate(*this);
}

}  // namespace engine
