#pragma once

namespace engine {

class Component;
class GameObject;

// Internal: delivers the lifecycle hooks when objects change state. Only the scene module
// calls it; game code changes state through SetActive, SetEnabled and Destroy.
class Lifecycle {
public:
    // `object` has just become active in the hierarchy: Awake (first time) and OnEnable
    // for its enabled components, then the same for its active children.
    static void Activate(GameObject& object);
    // `object` is no longer active in the hierarchy: OnDisable for its subtree.
    static void Deactivate(GameObject& object);
    // Awake and OnEnable of one component just attached to an active object.
    static void ActivateComponent(Component& component);
    static void SetComponentEnabled(Component& component, bool enabled);
    // OnDisable and OnDestroy of one component that is about to be deleted; later calls for
    // the same component do nothing, and nothing wakes it again.
    static void RetireComponent(Component& component);
    // RetireComponent for every component of the subtree, children first.
    static void RetireSubtree(GameObject& object);
};

}  // namespace engine
