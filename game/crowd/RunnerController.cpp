#include "game/crowd/RunnerController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/crowd/Swipe.h"
#include "game/track/RoadMeshCreator.h"

namespace game {

void RunnerController::Update() {
    engine::Transform& t = GetTransform();
    if (engine::Input::GetPointerDown()) {
        const engine::Vector2 pointer = engine::Input::PointerPosition();
        initialTouchPos = {pointer.x, pointer.y, 0.0f};
        initialPlayerPos = t.GetLocalPosition();
        isTouching = true;
    }
    if (engine::Input::GetPointer() && isTouching) {
        constexpr float w = RoadMeshCreator::roadWidth;
        const float x = std::clamp(SwipedX(initialPlayerPos.x, initialTouchPos.x, swipeSensitivity), -w, w);
        const engine::Vector3 local = t.GetLocalPosition();
        t.SetLocalPosition({x, local.y, local.z});
    }
    if (engine::Input::GetPointerUp()) isTouching = false;
}

void RunnerController::Reflect(engine::TypeBuilder<RunnerController>& type) {
    type.Field("countText", &RunnerController::countText)
        .Field("swipeSensitivity", &RunnerController::swipeSensitivity)
        .RuntimeField("isTouching", &RunnerController::isTouching);
}

}  // namespace game
