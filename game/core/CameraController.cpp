/*
 * Moves the camera in two ways: tweens for the finish view, and a per-frame routine for zooms.
 * ZoomIn and ZoomOut run the same Zoom routine with different targets, and the two handles tell
 * which direction is running, so at most one zoom moves the camera at a time. Awake has to record
 * InitPos before the first ZoomOut, which uses it as its target.
 */
#include "game/core/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {
constexpr float kFinishSeconds = 0.5f;
constexpr float kArrivalDistance = 0.1f;
}  // namespace

void CameraController::Awake() { InitPos = GetTransform().GetPosition(); }

// Both tweens share one duration and one ease, so the move and the turn end together.
void CameraController::SetFinishView() {
    engine::Tweens::Move(GetTransform(), FinishView, kFinishSeconds).SetEase(engine::Ease::InOutQuad);
    engine::Tweens::Rotate(GetTransform(), {6, 0, 0}, kFinishSeconds, engine::RotateMode::Fast)
        .SetEase(engine::Ease::InOutQuad);
}

// A request ignored here also drops its onComplete, so callers cannot count on the callback being
// run.
void CameraController::ZoomIn(Callback onComplete) {
    if (zoomIn_.IsRunning()) return;
    if (zoomOut_.IsRunning()) engine::StopRoutine(zoomOut_);
    zoomIn_ = engine::StartRoutine(*this, Zoom(MaxZoomIn, std::move(onComplete)));
}

void CameraController::ZoomOut(Callback onComplete) {
    if (zoomOut_.IsRunning()) return;
    if (zoomIn_.IsRunning()) engine::StopRoutine(zoomIn_);
    zoomOut_ = engine::StartRoutine(*this, Zoom(InitPos, std::move(onComplete)));
}

// The target and callback are taken by value because the routine outlives the call that started
// it. ZoomSpeed must be above 0, or progress never grows and a distant target is never reached.
engine::Routine CameraController::Zoom(engine::Vector3 target, Callback onComplete) {
    engine::Transform& camera = GetTransform();
    const engine::Vector3 start = camera.GetLocalPosition();
    float progress = 0.0f;
    // Linear in time from the start position; arrival is judged by distance, so a start
    // already within reach snaps at once.
    while (engine::Distance(camera.GetLocalPosition(), target) > kArrivalDistance) {
        progress += engine::Time::DeltaTime() * ZoomSpeed;
        // The clamp stops a long frame from overshooting: 0.5 s at ZoomSpeed 3 gives a progress of
        // 1.5, which counts as 1 and lands on the target.
        camera.SetLocalPosition(start + (target - start) * std::clamp(progress, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    camera.SetLocalPosition(target);
    // Both handles are cleared before the callback, so onComplete sees no zoom running and may
    // start a new one in either direction.
    zoomIn_ = {};
    zoomOut_ = {};
    if (onComplete) onComplete();
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& type) {
    type.Field("FinishView", &CameraController::FinishView)
        .Field("MaxZoomIn", &CameraController::MaxZoomIn)
        .Field("ZoomSpeed", &CameraController::ZoomSpeed)
        .RuntimeField("InitPos", &CameraController::InitPos)
        .Property("IsZoomingIn", &CameraController::IsZoomingIn)
        .Property("IsZoomingOut", &CameraController::IsZoomingOut);
}

}  // namespace game
