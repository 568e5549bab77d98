/*
 * Copies a hierarchy of game objects in two passes and then makes the copy part of a scene.
 * CopyStructure recursively creates the objects and components and records each original with its
 * copy in a CopyMap; CopyDetached then copies the reflected fields, sending references through
 * that map. Until this is finished the copy sits in the staging scene, and the public functions
 * adjust its transform there if needed. Only then is it parented or moved to its scene, which is
 * the point where its hooks may run.
 */
#include "engine/content/Instantiate.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

class CopyMap final : public CopyContext {
public:
    Object* Remap(Object* original) const override {
        // Null stays null, and a pointer with no entry is returned unchanged, which is how
        // references leading out of the copied hierarchy survive.
        if (!original) return nullptr;
        const auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> copies;
};

// One component still waiting for its field values. The raw pointers own nothing: the two game
// objects hold the components.
struct ComponentPair {
    const Component* original;
    Component* copy;
    const TypeInfo* type;
};

// Creates the copy's objects and default components, filling `map` and `pairs`.
GameObject& CopyStructure(const GameObject& original, int sceneHandle, CopyMap& map,
                          std::vector<ComponentPair>& pairs) {
    GameObject& copy = SceneManager::CreateObjectInScene(original.GetName(), sceneHandle);
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    // The object's own flag is copied, not its state in the hierarchy, so a template switched off
    // only by its parent gives a copy that can be active elsewhere.
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    // Object and transform get separate entries because a field may refer to either one.
    map.copies[&original] = &copy;
    map.copies[&from] = &to;
    for (const auto& component : original.GetComponents()) {
        // The new object already has a transform, filled in above, so a second one must not be
        // attached.
        if (component.get() == &from) continue;
        const TypeInfo* type = TypeRegistry::Of(*component);
        // A skipped component gets no map entry either, so a copied field that referred to it
        // keeps pointing at the original component.
        if (!type || !type->create) {
            Log::Error("Instantiate: a component of {0} has no registered type and was not copied.",
                       original.GetName());
            continue;
        }
        std::unique_ptr<Object> created = type->create();
        // Ownership passes through a raw pointer because unique_ptr has no static downcast; it is
        // wrapped again when attached. The cast is unchecked, so the registered type must really
        // derive from Component.
        auto* asComponent = static_cast<Component*>(created.release());
        asComponent->SetEnabled(component->IsEnabled());
        Component& attached = copy.AttachComponent(std::unique_ptr<Component>(asComponent));
        map.copies[component.get()] = &attached;
        pairs.push_back({component.get(), &attached, type});
    }
    for (int i = 0; i < from.GetChildCount(); ++i) {
        GameObject& child = CopyStructure(from.GetChild(i).GetGameObject(), sceneHandle, map, pairs);
        // The child comes back with its whole subtree built. Passing false keeps the local values
        // just copied instead of recomputing them from a world position.
        child.GetTransform().SetParent(&to, false);
    }
    return copy;
}

GameObject& CopyDetached(const GameObject& original) {
    CopyMap map;
    std::vector<ComponentPair> pairs;
    GameObject& copy = CopyStructure(original, SceneManager::kStaging, map, pairs);
    // This must wait until the whole structure exists: a field on the root may refer to a
    // grandchild, which is in the map only after the recursion ends.
    for (const auto& pair : pairs) {
        // Both pointers are of the pair's type, so fromObject yields the field owner.
        const void* source = pair.type->fromObject(const_cast<Component*>(pair.original));
        void* target = pair.type->fromObject(pair.copy);
        for (const auto& field : pair.type->fields) {
            // A field without a copy function is left at the value its component was created with.
            if (field.copy) field.copy(source, target, map);
        }
    }
    return copy;
}

void MoveToScene(GameObject& copy, int sceneHandle) {
    // An explicit stack visits the whole subtree. Siblings come off in reverse order, which
    // doesn't matter for assigning a scene.
    std::vector<Transform*> stack{&copy.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneManager::AssignScene(t->GetGameObject(), sceneHandle);
        for (int i = 0; i < t->GetChildCount(); ++i) stack.push_back(&t->GetChild(i));
    }
}

// With a parent, sceneHandle goes unused. Without one, every object must be in the target scene
// before activation, so that hooks don't run while the copy is still in staging.
void Place(GameObject& copy, Transform* parent, int sceneHandle) {
    if (parent) {
        copy.GetTransform().SetParent(parent, false);  // runs the hooks if the parent is live
        return;
    }
    MoveToScene(copy, sceneHandle);
    if (copy.ActiveInHierarchy()) Lifecycle::Activate(copy);
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = CopyDetached(original);
    Place(copy, parent, SceneManager::GetActiveScene().handle);
    return copy;
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject& copy = CopyDetached(original);
    if (parent) {
        // Place before the hooks run, so Awake sees the final world position.
        copy.GetTransform().SetLocalPosition(parent->InverseTransformPoint(position));
        // World rotation is the parent's rotation times the local one, so the inverse goes on the
        // left. With the parent and the requested rotation both 90 degrees about Y, the local
        // rotation is identity.
        copy.GetTransform().SetLocalRotation(parent->GetRotation().Inverse() * rotation);
    } else {
        copy.GetTransform().SetLocalPosition(position);
        copy.GetTransform().SetLocalRotation(rotation);
    }
    Place(copy, parent, SceneManager::GetActiveScene().handle);
    return copy;
}

GameObject& InstantiateInScene(const GameObject& original, int sceneHandle) {
    GameObject& copy = CopyDetached(original);
    MoveToScene(copy, sceneHandle);
    if (copy.ActiveInHierarchy()) Lifecycle::Activate(copy);
    return copy;
}

}  // namespace engine
