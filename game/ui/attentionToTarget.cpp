#include "game/ui/attentionToTarget.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr int kBlockerCount = 4;
// Direction pairs around the hole; blocker i takes its x factors from pair i and its y
// factors from pair i - 1, which turns the four into a pinwheel.
constexpr std::array<engine::Vector2, kBlockerCount> kDirections{
    engine::Vector2(-0.5f, 0.5f), engine::Vector2(-0.5f, -0.5f), engine::Vector2(0.5f, -0.5f),
    engine::Vector2(0.5f, 0.5f)};

}  // namespace

// Children without a RectTransform are left out, so the list can be shorter than the child count.
// Clearing first keeps a repeated call from adding duplicates.
void attentionToTarget::Awake() {
    RaycastBlockers.clear();
    engine::Transform& self = GetTransform();
    for (int i = 0; i < self.GetChildCount(); ++i) {
        if (auto* rect = self.GetChild(i).GetGameObject().GetComponent<engine::RectTransform>()) {
            RaycastBlockers.emplace_back(*rect);
        }
    }
}

void attentionToTarget::setRaycastBlockerToTarget(engine::RectTransform* targetRect) {
    engine::RectTransform* hole = GetGameObject().GetComponent<engine::RectTransform>();
    if (targetRect == nullptr || hole == nullptr) {
        engine::Log::Error("attentionToTarget: no target rectangle to frame.");
        return;
    }
    // PlaceHoleOver dereferences the canvas without a check of its own, so this test has to come
    // before it.
    if (hole->GetCanvas() == nullptr) {
        engine::Log::Error("attentionToTarget: the mask is not on a canvas.");
        return;
    }
    PlaceHoleOver(*hole, *targetRect);
    PlaceBlockersAround(*hole);
}

void attentionToTarget::PlaceHoleOver(engine::RectTransform& hole, engine::RectTransform& target) {
    // The rectangle's centre is used, not the object's position, so an off-centre pivot does not
    // shift the hole. A target 100 wide with its pivot on the left edge has its centre at local x
    // 50.
    const engine::Rect targetLocal = target.GetRect();
    const engine::Vector3 centreWorld =
        target.GetTransform().TransformPoint(engine::Vector3(targetLocal.Center().x, targetLocal.Center().y, 0.0f));
    // An overlay canvas's world space is screen pixels, so the world point is the screen point.
    const engine::RectTransform& canvasRect = hole.GetCanvas()->GetRectTransform();
    const engine::Vector2 local = canvasRect.ScreenPointToLocalPoint(engine::Vector2(centreWorld.x, centreWorld.y));
    hole.sizeDelta = target.sizeDelta;
    hole.GetTransform().SetLocalScale(target.GetTransform().GetLocalScale());
    hole.GetTransform().SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
}

void attentionToTarget::PlaceBlockersAround(const engine::RectTransform& hole) {
    const int count = static_cast<int>(RaycastBlockers.size());
    if (count != kBlockerCount) {
        engine::Log::Error("attentionToTarget: the mask needs exactly {0} blockers, it has {1}.", kBlockerCount, count);
    }
    // Every blocker starts from the hole's centre, so one that is not placed below (past the
    // fourth) does not stay wherever an earlier framing or the designer left it.
    for (const engine::Ref<engine::RectTransform>& blocker : RaycastBlockers) {
        if (blocker) blocker->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    }
    const engine::Vector2 holeSize = hole.sizeDelta;
    for (int i = 0; i < count && i < kBlockerCount; ++i) {
        engine::RectTransform* blocker = RaycastBlockers[static_cast<size_t>(i)].Get();
        if (blocker == nullptr) continue;
        const engine::Vector2 size = blocker->sizeDelta;
        const engine::Vector2 xPair = kDirections[static_cast<size_t>(i)];
        const engine::Vector2 yPair = kDirections[static_cast<size_t>((i + kBlockerCount - 1) % kBlockerCount)];
        blocker->SetAnchoredPosition(
            engine::Vector2(xPair.x * size.x + xPair.y * holeSize.x, yPair.x * size.y + yPair.y * holeSize.y));
    }
}

void attentionToTarget::Reflect(engine::TypeBuilder<attentionToTarget>& type) {
    type.RuntimeField("RaycastBlockers", &attentionToTarget::RaycastBlockers)
        .Operation("setRaycastBlockerToTarget", &attentionToTarget::setRaycastBlockerToTarget);
}

}  // namespace game
