#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Deep copies of a template (a stored template or any scene object). Every reference that
// pointed inside the original's hierarchy points at the matching copy; references outside
// it are kept. The copy is built completely before any of its hooks run; if it ends up
// active in a live scene, its components awake then, in hierarchy order.

// Copy under `parent` (or at the root of the active scene) keeping the original's local
// position, rotation and scale.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// Copy placed at a world position and rotation, under `parent` or at the root.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Copy in a given scene, at its root, with no hooks run yet if that scene is not live
// (content loading).
GameObject& InstantiateInScene(const GameObject& original, int sceneHandle);

}  // namespace engine
