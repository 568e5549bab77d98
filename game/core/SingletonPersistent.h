#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace game {

// Base of a component that lives once for the whole run: the first one created registers
// itself and survives scene loads; any later copy destroys its own object at creation.
// Derived classes that override Awake call SingletonPersistent<T>::Awake() first and stop
// when IsDuplicate() is true.
template <typename T>
class SingletonPersistent : public engine::Component {
public:
    // The registered instance, or nullptr before any T was created.
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        if (instance_) {
            duplicate_ = true;
            engine::Destroy(GetGameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    }

protected:
    // True when this copy found a live instance and is destroying itself.
    bool IsDuplicate() const { return duplicate_; }

private:
    static inline engine::Ref<T> instance_;
    bool duplicate_ = false;
};

}  // namespace game
