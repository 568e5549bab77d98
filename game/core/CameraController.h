#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/Singleton.h"

namespace game {

// The game camera: swings to a fixed finish view when the crowd crosses the finish line,
// zooms to a close-up while the character selector is open and back to where it stood at
// scene load. The two zoom directions interrupt each other; a request in the direction
// already running is ignored.
class CameraController : public Singleton<CameraController> {
public:
    using Callback = std::function<void()>;

    // Moves to FinishView and turns to Euler (6, 0, 0), both in 0.5 s, in-out-quad.
    void SetFinishView();
    // Zooms to MaxZoomIn, then calls onComplete. Ignored while a zoom-in runs; stops a
    // zoom-out (whose callback is then never called).
    void ZoomIn(Callback onComplete);
    // Zooms back to InitPos, then calls onComplete. Ignored while a zoom-out runs; stops a
    // zoom-in.
    void ZoomOut(Callback onComplete);

    bool IsZoomingIn() const { return zoomIn_.IsRunning(); }
    bool IsZoomingOut() const { return zoomOut_.IsRunning(); }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CameraController>& type);

    engine::Vector3 FinishView;
    engine::Vector3 MaxZoomIn;
    // Zoom progress per second: a zoom takes about 1 / ZoomSpeed seconds.
    float ZoomSpeed = 1.0f;
    engine::Vector3 InitPos;

private:
    engine::Routine Zoom(engine::Vector3 target, Callback onComplete);

    engine::RoutineHandle zoomIn_;
    engine::RoutineHandle zoomOut_;
};

}  // namespace game
