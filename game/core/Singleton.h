#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace game {

// Base of a component of which a scene has one: Instance() finds it among the active
// objects of the loaded scenes on first use and remembers it through a weak reference, so
// after a scene reload the next read finds the new scene's one. When there is none, a new
// nameless object carrying a T is made. Nothing is registered at creation.
template <typename T>
class Singleton : public engine::Component {
public:
    // The scene's T; never null.
    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        const auto found = engine::SceneManager::FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() >= 2) engine::Log::Error("There is more than one " + SimpleName() + " in the scene.");
        }
        if (!_instance) {
            // Stands in for the editor-hidden, never-saved object of a real engine.
            engine::GameObject& holder = engine::GameObject::Create("");
            _instance = &holder.AddComponent<T>();
        }
        return *_instance.Get();
    }

private:
    static std::string SimpleName() {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(T));
        return type ? type->name : typeid(T).name();
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace game
