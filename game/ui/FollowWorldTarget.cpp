/*
 * Projects the world point to the screen, converts it into the parent's local space and subtracts
 * the anchor's place there, because an anchored position counts from the anchor.
 */
#include "game/ui/FollowWorldTarget.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FollowWorldTarget::Follow() {
    const engine::Transform* followed = target.Get();
    const engine::Camera* camera = engine::Camera::Main();
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->GetParentRect() : nullptr;
    if (!followed || !camera || !parent) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(followed->GetPosition() + offset);
    // z is the depth in front of the camera; at or behind it the projection means nothing, so the
    // element keeps its last place.
    if (screen.z <= 0.0f) return;
    const engine::Vector2 local = parent->ScreenPointToLocalPoint({screen.x, screen.y});
    const engine::Rect area = parent->GetRect();
    // With a parent spanning x from -400 to 400 and anchorMin.x 0, the anchor lies at -400, so a
    // local x of 100 becomes 500.
    const engine::Vector2 anchor{area.x + rect->anchorMin.x * area.width, area.y + rect->anchorMin.y * area.height};
    rect->SetAnchoredPosition(local - anchor);
}

void FollowWorldTarget::Reflect(engine::TypeBuilder<FollowWorldTarget>& type) {
    type.Field("target", &FollowWorldTarget::target).Field("offset", &FollowWorldTarget::offset);
}

}  // namespace game
