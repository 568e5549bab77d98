#pragma once

#include <cstddef>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/detail/Coroutine.h"
#include "engine/routine/detail/WaitKind.h"
#include "engine/scene/ObjectId.h"

namespace engine {

class Object;

// Starts `routine` owned by `owner` and runs its body now, up to its first co_await, like a
// function call. The routine ends when its body returns, when it is stopped, or when the
// owner is destroyed: it then never resumes, and its frame goes at the next routine step
// (or when the step that destroyed the owner suspends). An exception escaping the body is
// logged as an error and ends this routine only. An empty Routine gives a null handle.
RoutineHandle StartRoutine(const Object& owner, Routine routine);

// Stops the routine and resets `handle` to null. Its frame is destroyed at once, with every
// local and child routine. Harmless for null, finished or already stopped handles.
// Pitfall: a routine that is running when it is stopped (it stopped itself, or it started
// the routine that stops it) cannot vanish mid-statement: it runs on to its next co_await
// and ends there without resuming.
void StopRoutine(RoutineHandle& handle);

// Stops every routine owned by `owner`, as StopRoutine does.
void StopAllRoutines(const Object& owner);

// The one scheduler of timed routines. Main thread only. The frame loop calls ResumeFrame
// once every frame after every Update, and ResumeEndOfFrame once at the end of the frame;
// routines may start, stop and await freely while either step runs.
class RoutineScheduler {
public:
    // Frame routine step: resumes, in start order, routines waiting for the next frame (that
    // began waiting in an earlier frame) and routines whose seconds have passed. Must run
    // every frame: game and real seconds advance by the frame times it observes.
    static void ResumeFrame();
    // End-of-frame step: resumes routines waiting for the end of the frame that began
    // waiting before this step.
    static void ResumeEndOfFrame();
    // Destroys every routine, destructing their locals (tests, shutdown). A routine that is
    // running when this is called ends at its next co_await.
    static void Clear();
    // Number of routines that are running in the sense of RoutineHandle::IsRunning.
    static size_t ActiveCount();

private:
    friend class RoutineHandle;
    friend class RoutinePromise;
    friend RoutineHandle StartRoutine(const Object& owner, Routine routine);
    friend void StopRoutine(RoutineHandle& handle);

    static RoutineHandle Start(ObjectId owner, Routine routine);
    static void Stop(RoutineHandle& handle);
    static bool IsRunning(const RoutineHandle& handle);
    // Records what `routine` (the innermost frame of its started routine) waits for.
    static void Park(std::coroutine_handle<RoutinePromise> routine, detail::WaitKind kind, float seconds);
};

}  // namespace engine
