/*
 * Implements tags, creation, component attachment and active state for game objects. A tag is
 * stored in the object as a 16-bit number into a shared table that only grows. AttachComponent and
 * SetActive work out whether the object is active in its hierarchy and call Lifecycle when hooks
 * may be due.
 */
#include "engine/scene/GameObject.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {
namespace {

// The one copy of each tag's text, by number, and the numbers by text. Never destroyed:
// objects held by other statics may read their tag during static teardown.
struct TagTable {
    // Held by pointer so the strings stay put when the vector grows; references returned by GetTag
    // remain valid.
    std::vector<std::unique_ptr<const std::string>> texts;
    // The transparent comparison lets SetTag search with a string_view without building a string.
    std::map<std::string, uint16_t, std::less<>> numbers;
};

TagTable& Tags() {
    static TagTable* table = [] {
        auto* fresh = new TagTable();
        fresh->texts.push_back(std::make_unique<const std::string>("Untagged"));
        fresh->numbers.emplace("Untagged", 0);
        return fresh;
    }();
    return *table;
}

}  // namespace

GameObject::GameObject() = default;

const std::string& GameObject::GetTag() const { return *Tags().texts[tag_]; }

void GameObject::SetTag(std::string_view tag) {
    TagTable& table = Tags();
    if (const auto found = table.numbers.find(tag); found != table.numbers.end()) {
        tag_ = found->second;
        return;
    }
    // Numbers run from 0 to 65,535. With 65,536 texts stored, the next number would wrap to 0 and
    // mean "Untagged", so the tag is refused and the object keeps its old one.
    if (table.texts.size() > std::numeric_limits<uint16_t>::max()) {
        Log::Error("The tag \"{0}\" of {1} was refused: a game has at most 65,535 different tags.", std::string(tag),
                   name_);
        return;
    }
    tag_ = static_cast<uint16_t>(table.texts.size());
    table.texts.push_back(std::make_unique<const std::string>(tag));
    table.numbers.emplace(std::string(tag), tag_);
}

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
    // The back pointer is set before the registry and Lifecycle get the component, as both may ask
    // for its object.
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    detail::SceneRegistry::Get().OnAttached(*this, ref);
    if (ActiveInHierarchy()) Lifecycle::ActivateComponent(ref);
    return ref;
}

// One inactive object anywhere from this one up to the root is enough for false, as is a scene
// that is not live.
bool GameObject::ActiveInHierarchy() const {
    if (!detail::SceneRegistry::Get().IsLive(sceneHandle_)) return false;
    for (const Transform* t = transform_; t; t = t->GetParent()) {
        if (!t->GetGameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after the change, because the own flag may not decide: under an inactive
    // parent both are false and Lifecycle is not called.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool isActive = ActiveInHierarchy();
    if (isActive && !wasActive) Lifecycle::Activate(*this);
    if (!isActive && wasActive) Lifecycle::Deactivate(*this);
}

}  // namespace engine
