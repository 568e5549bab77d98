#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A tutorial mask: its own rectangle is a hole laid over a target, and its four children are
// blocking rectangles (images that catch the pointer) set around the hole as a pinwheel, so
// touches reach only the target. Each blocker should be at least as large as the screen, with
// centred anchors and pivot. The mask's object should be a direct child of the canvas.
class attentionToTarget : public engine::Component {
public:
    // Moves and sizes the hole onto `targetRect` and sets the four blockers around it. Logs an
    // error and does nothing for a null target or a mask outside a canvas; with other than
    // four blockers it places the first four it has and logs an error.
    void setRaycastBlockerToTarget(engine::RectTransform* targetRect);

    // The component's children's rectangles in child order, collected when it is created.
    std::vector<engine::Ref<engine::RectTransform>> RaycastBlockers;

    void Awake() override;
    static void Reflect(engine::TypeBuilder<attentionToTarget>& type);

private:
    void PlaceHoleOver(engine::RectTransform& hole, engine::RectTransform& target);
    void PlaceBlockersAround(const engine::RectTransform& hole);
};

}  // namespace game
