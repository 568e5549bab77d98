#pragma once

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/formations/RoadMeshCreator.h"

namespace game {

// The press and release of a swipe, shared by the crowd and the single runner, which keep
// the three fields under these names: on the frame the pointer goes down it remembers where
// (screen pixels) and where `steered` stood (local position); on the frame it goes up the
// swipe ends. Returns true while a swipe that began here is held, when the caller steers.
inline bool TrackSwipe(const engine::Transform& steered, engine::Vector3& initialTouchPos,
                       engine::Vector3& initialPlayerPos, bool& isTouching) {
    if (engine::Input::GetPointerDown()) {
        const engine::Vector2 pointer = engine::Input::PointerPosition();
        initialTouchPos = {pointer.x, pointer.y, 0.0f};
        initialPlayerPos = steered.GetLocalPosition();
        isTouching = true;
    }
    const bool held = engine::Input::GetPointer() && isTouching;
    if (engine::Input::GetPointerUp()) isTouching = false;
    return held;
}

// When steering becomes possible with the pointer already held (pressed before the run
// began), that press counts as beginning now, where the finger is: the steered object
// follows it from here on, without a jump towards where the press first went down.
inline void TakeHeldPress(const engine::Transform& steered, engine::Vector3& initialTouchPos,
                          engine::Vector3& initialPlayerPos, bool& isTouching) {
    if (!engine::Input::GetPointer() || engine::Input::GetPointerDown()) return;
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    initialTouchPos = {pointer.x, pointer.y, 0.0f};
    initialPlayerPos = steered.GetLocalPosition();
    isTouching = true;
}

// Sideways steering shared by the crowd and the single runner: while the pointer is held,
// the steered x follows the finger's offset from where the press began, scaled so that a
// swipe across the whole screen moves `sensitivity` x roadWidth. Unclamped; callers clamp.
inline float SwipedX(float playerStartX, float touchStartX, float sensitivity) {
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float offset = engine::Input::PointerPosition().x - touchStartX;
    return playerStartX + offset * sensitivity / screenWidth * RoadMeshCreator::roadWidth;
}

}  // namespace game
