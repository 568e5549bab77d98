#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Keeps an interface element standing over a point of the world: every frame, after the
// world has moved, its pivot is put where the main camera sees `target`'s position plus
// `offset`. The crowd's counter uses it to ride above the crowd instead of covering the road
// ahead. Needs a RectTransform with point anchors (anchorMin == anchorMax) under a parent
// rectangle; does nothing without a target, a camera, or while the point is behind it.
class FollowWorldTarget final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    // World units added to the target's position (up is +y).
    engine::Vector3 offset{0, 2, 0};

    // Moves the element over the point now (also called every frame).
    void Follow();

    void Update() override { Follow(); }
    static void Reflect(engine::TypeBuilder<FollowWorldTarget>& type);
};

}  // namespace game
