/*
 * Looks up objects, types and components for script commands in the loaded scenes. Names go
 * through a recursive search of the hierarchy, while paths go to the scene manager; component
 * queries share one type test, which also yields the instance pointer. Objects and components come
 * back as raw pointers into the scenes, so they are good only while those objects exist.
 */
#include "app/script/ScriptObjects.h"

#include "app/script/ScriptError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace app {
namespace {

// Visits the parent before its children, and skips the whole subtree of an object that is being
// destroyed.
void CollectNamed(engine::GameObject& object, std::string_view name, std::vector<engine::GameObject*>& found) {
    if (object.IsDestroyPending()) return;
    if (object.GetName() == name) found.push_back(&object);
    const engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i)
        CollectNamed(transform.GetChild(i).GetGameObject(), name, found);
}

// Null means the component is not of this type; a type without a fromObject function matches
// nothing.
void* InstanceOf(engine::Component& component, const engine::TypeInfo& type) {
    return type.fromObject ? type.fromObject(&component) : nullptr;
}

// Calls visit for each match until it returns false, which lets FirstLive stop early and CountLive
// see them all.
template <typename Visit>
void ForEachLive(const engine::TypeInfo& type, Visit&& visit) {
    for (engine::Component* component : engine::SceneManager::FindObjectsOfType<engine::Component>()) {
        if (void* instance = InstanceOf(*component, type)) {
            if (!visit(FoundComponent{component, instance})) return;
        }
    }
}

}  // namespace

std::vector<engine::GameObject*> ScriptObjects::Find(std::string_view where) {
    std::vector<engine::GameObject*> found;
    if (where.starts_with('/')) {
        if (engine::GameObject* object = engine::SceneManager::FindByPath(where)) found.push_back(object);
        return found;
    }
    const int active = engine::SceneManager::GetActiveScene().handle;
    // The active scene is searched first, so its matches come before the persistent ones.
    for (int handle : {active, engine::SceneManager::kPersistent}) {
        for (engine::GameObject* root : engine::SceneManager::GetRootObjects(handle)) CollectNamed(*root, where, found);
    }
    return found;
}

engine::GameObject* ScriptObjects::FindOne(std::string_view where) {
    const std::vector<engine::GameObject*> found = Find(where);
    // Only a name can give more than one result, so a path is the way out of the ambiguity.
    if (found.size() > 1) {
        throw ScriptError(std::to_string(found.size()) + " objects are named \"" + std::string(where) +
                          "\"; give the path instead");
    }
    return found.empty() ? nullptr : found.front();
}

const engine::TypeInfo& ScriptObjects::RequireType(std::string_view name) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    if (type == nullptr) throw ScriptError("unknown type \"" + std::string(name) + "\"");
    return *type;
}

FoundComponent ScriptObjects::ComponentOn(const engine::GameObject& object, const engine::TypeInfo& type) {
    for (const auto& component : object.GetComponents()) {
        if (void* instance = InstanceOf(*component, type)) return FoundComponent{component.get(), instance};
    }
    return {};
}

FoundComponent ScriptObjects::FirstLive(const engine::TypeInfo& type) {
    FoundComponent first;
    ForEachLive(type, [&first](FoundComponent found) {
        first = found;
        return false;
    });
    return first;
}

int ScriptObjects::CountLive(const engine::TypeInfo& type) {
    int count = 0;
    ForEachLive(type, [&count](FoundComponent) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace app
