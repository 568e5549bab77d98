#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;
namespace detail {
class SceneRegistry;
}

// `component` as a T, or nullptr. A final T is recognised by its exact type, which costs a
// fraction of a dynamic_cast's walk up the bases (the lookups of colliders, sprites and
// rectangles run thousands of times a frame); any other T is cast.
template <typename T>
T* ComponentAs(Component& component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

// A scene object: a name, a tag, a physics layer, an active flag, a transform and the
// components attached to it. Game objects are owned by the scene manager; code holds them
// through Ref<GameObject> and ends them with Destroy, which takes effect at the end of the
// frame, children first.
class GameObject final : public Object {
public:
    // Creates an active, empty object (a transform only) in the active scene, at the root
    // or under `parent` with identity local values.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform& GetTransform() const { return *transform_; }

    // The name paths and finds refer to the object by; copies keep it.
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Adds a component; on an object that is active in the hierarchy its Awake and
    // OnEnable run before this returns.
    template <typename T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    // First component of type T (or derived) on this object, or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = ComponentAs<T>(*c)) return typed;
        }
        return nullptr;
    }
    // Depth first, this object first; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&found](Component& c) {
            if (!found) found = ComponentAs<T>(c);
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&found](Component& c) {
            if (auto* typed = ComponentAs<T>(c)) found.push_back(typed);
            return true;
        });
        return found;
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }

    // The object's own flag; it is active in the hierarchy only when every parent is too.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Shows or hides this object and everything under it from updates, triggers and
    // rendering; components run OnEnable/OnDisable (and Awake on first activation).
    void SetActive(bool active);

    const std::string& GetTag() const;
    // Tags are a small set; past 65,535 different ones a new tag is refused with an error.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return GetTag() == tag; }
    // Physics layer, 0..31; any other value stands for no layer and reads back as -1.
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = static_cast<int8_t>(layer >= 0 && layer <= 31 ? layer : -1); }

    // Handle of the scene this object belongs to (see SceneManager).
    int GetSceneHandle() const { return sceneHandle_; }
    // True once Destroy was called on it or on a parent; it still exists until frame end.
    bool IsDestroyPending() const { return destroyPending_; }

    ~GameObject() override;

private:
    friend class SceneManager;
    friend class Lifecycle;
    friend class detail::SceneRegistry;
    friend class Transform;
    GameObject();
    // Calls visit(component) depth first; visit returns false to stop.
    template <typename Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    // 88 bytes in all, what fits an allocator chunk of 96: a crowd holds ten thousand.
    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int sceneHandle_ = 0;
    // A scene uses a handful of tags over thousands of objects, so each object keeps the
    // number of its tag's one shared text (0: "Untagged").
    uint16_t tag_ = 0;
    int8_t layer_ = 0;
    bool activeSelf_ : 1 = true;
    bool destroyPending_ : 1 = false;
};

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->GetParent()) {
        if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename Visit>
bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    for (const auto& c : components_) {
        if (!visit(*c)) return false;
    }
    for (int i = 0; i < transform_->GetChildCount(); ++i) {
        if (!transform_->GetChild(i).GetGameObject().VisitDepthFirst(includeInactive, visit)) return false;
    }
    return true;
}

}  // namespace engine
