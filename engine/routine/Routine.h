#pragma once

#include "engine/routine/RoutinePromise.h"
#include "engine/routine/detail/Coroutine.h"

namespace engine {

// The return type of a timed routine: a coroutine that runs on the main thread across
// frames, e.g.
//
//     Routine Fade(bool fadeIn) {
//         float timer = 0.0f;
//         while (timer <= 1.0f) {
//             co_await NextFrame{};
//             timer += 3.0f * Time::UnscaledDeltaTime();
//         }
//     }
//
// Calling a routine function only creates it; nothing runs until it is handed to
// StartRoutine (which runs the body up to its first co_await at once) or awaited by
// another routine as a child: `co_await Fade(true);`. Move-only; destroying a Routine that
// never ran destroys its frame without running the body.
//
// Pitfall: the frame keeps reference parameters as references. Pass values, or make sure
// what they refer to outlives the routine; a coroutine lambda's captures die with the
// lambda object, so prefer plain functions with value parameters.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<RoutinePromise> frame) : frame_(frame) {}
    // Gives up ownership of the frame; the object is empty afterwards.
    std::coroutine_handle<RoutinePromise> Release();

    std::coroutine_handle<RoutinePromise> frame_;
};

}  // namespace engine
