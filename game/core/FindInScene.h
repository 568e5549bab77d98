#pragma once

#include "engine/scene/SceneManager.h"

namespace game {

// The first T among the components of the active objects of the loaded scenes, or nullptr
// when there is none; nothing is made. T may be an interface that components implement,
// which is how lower modules find the scene's menu or crowd without including them.
template <typename T>
T* FindInScene() {
    const auto found = engine::SceneManager::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace game
