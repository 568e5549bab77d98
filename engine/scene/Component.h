#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class BoxCollider;
// Every reflected component declares `static void Reflect(TypeBuilder<Self>&)`.
template <typename T>
class TypeBuilder;
namespace detail {
class SceneRegistry;
class TriggerPairs;
}  // namespace detail

// Base of every behaviour attached to a game object. The engine calls the hooks below;
// their order is the frame's: creation (Awake) once the object is first active, OnEnable,
// Start once before the first Update, Update every frame while active and enabled,
// OnDisable, and OnDestroy when the object is removed at the end of a frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component gets no Start/Update and its collider meets nothing.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True once Destroy was called on it or its object; it still exists until frame end.
    bool IsDestroyPending() const { return destroyPending_; }

    // Lifecycle hooks, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Behaviours without a per-frame step leave this alone; the default marks the component
    // so that the frame loop passes over it from then on. An override must not call it.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger notifications from the physics module; `other` is the collider met. As with
    // Update, the defaults mark the component so that later notices pass over it, and an
    // override must not call them.
    virtual void OnTriggerEnter(BoxCollider& other) {
        (void)other;
        noTriggerEnter_ = true;
    }
    virtual void OnTriggerExit(BoxCollider& other) {
        (void)other;
        noTriggerExit_ = true;
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class detail::SceneRegistry;
    friend class detail::TriggerPairs;
    GameObject* gameObject_ = nullptr;
    // One bit each, so that the first fields of a derived component fill the rest of the
    // word: a crowd holds tens of thousands of components.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enableNotified_ : 1 = false;  // OnEnable delivered without a matching OnDisable
    bool destroyPending_ : 1 = false;
    bool retired_ : 1 = false;         // OnDisable/OnDestroy delivered for good; no hook runs again
    bool noUpdate_ : 1 = false;        // the type has no Update of its own
    bool noTriggerEnter_ : 1 = false;  // ... no OnTriggerEnter
    bool noTriggerExit_ : 1 = false;   // ... no OnTriggerExit
};

}  // namespace engine
