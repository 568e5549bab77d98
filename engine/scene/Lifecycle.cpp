/*
 * Turns state changes of objects and components into hook calls, steered by flags on each
 * component. `awoken_` lets Awake run once, `enableNotified_` pairs an OnEnable with one
 * OnDisable, and `retired_` shuts the component to later activation. Activation goes from parent
 * to children, retirement from children to parent. Each flag is set before its hook runs, so a
 * hook that re-enters these functions does not fire twice.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

void Lifecycle::ActivateComponent(Component& c) {
    if (c.destroyPending_ || c.retired_) return;
    // Awake does not depend on `enabled_`: a disabled component on an active object still wakes,
    // and only OnEnable waits.
    if (!c.awoken_) {
        c.awoken_ = true;
        detail::SceneRegistry::Get().OnAwoken(c);
        c.Awake();
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (c.enabled_ && !c.enableNotified_ && !c.destroyPending_ && c.GetGameObject().ActiveInHierarchy()) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
}

void Lifecycle::Activate(GameObject& object) {
    // Indexes, not iterators: hooks may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Asked again before each component, because a hook of the one before may have switched
        // off this object or a parent.
        if (!object.ActiveInHierarchy()) return;
        ActivateComponent(*object.components_[i]);
    }
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        GameObject& child = t.GetChild(i).GetGameObject();
        if (child.ActiveSelf() && object.ActiveInHierarchy()) Activate(child);
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Children are walked whatever their own flag; parts that were already off have this flag
        // clear and get no second OnDisable.
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
    }
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) Deactivate(t.GetChild(i).GetGameObject());
}

void Lifecycle::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Under an inactive object only the flag changes; Activate reads it when the object comes
    // back.
    if (!c.gameObject_ || !c.gameObject_->ActiveInHierarchy()) return;
    if (enabled) {
        ActivateComponent(c);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void Lifecycle::RetireComponent(Component& c) {
    // One flush can reach a component twice: destroyed on its own and with its object.
    if (c.retired_) return;
    c.retired_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy, so OnDestroy can count on Awake having run.
    if (c.awoken_) c.OnDestroy();
}

void Lifecycle::RetireSubtree(GameObject& object) {
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) RetireSubtree(t.GetChild(i).GetGameObject());
    for (size_t i = 0; i < object.components_.size(); ++i) RetireComponent(*object.components_[i]);
}

}  // namespace engine
