#pragma once

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/track/RoadMeshCreator.h"

namespace game {

// Sideways steering shared by the crowd and the single runner: while the pointer is held,
// the steered x follows the finger's offset from where the press began, scaled so that a
// swipe across the whole screen moves `sensitivity` x roadWidth. Unclamped; callers clamp.
inline float SwipedX(float playerStartX, float touchStartX, float sensitivity) {
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float offset = engine::Input::PointerPosition().x - touchStartX;
    return playerStartX + offset * sensitivity / screenWidth * RoadMeshCreator::roadWidth;
}

}  // namespace game
