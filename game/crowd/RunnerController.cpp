/*
 * Steers its object sideways with the pointer: while TrackSwipe reports a swipe to follow, the
 * swiped x is computed, held to the road and written to the local position.
 */
#include "game/crowd/RunnerController.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/crowd/Swipe.h"
#include "game/formations/RoadMeshCreator.h"

namespace game {

void RunnerController::Update() {
    engine::Transform& t = GetTransform();
    if (!TrackSwipe(t, initialTouchPos, initialPlayerPos, isTouching)) return;
    constexpr float w = RoadMeshCreator::roadWidth;
    // The clamp is applied to the object's centre, which can reach one roadWidth to either side of
    // local zero.
    const float x = std::clamp(SwipedX(initialPlayerPos.x, initialTouchPos.x, swipeSensitivity), -w, w);
    const engine::Vector3 local = t.GetLocalPosition();
    t.SetLocalPosition({x, local.y, local.z});
}

void RunnerController::Reflect(engine::TypeBuilder<RunnerController>& type) {
    type.Field("countText", &RunnerController::countText)
        .Field("swipeSensitivity", &RunnerController::swipeSensitivity)
        .RuntimeField("isTouching", &RunnerController::isTouching);
}

}  // namespace game
