#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Waits.h"
#include "engine/routine/detail/Coroutine.h"
#include "engine/routine/detail/TailCalls.h"
#include "engine/routine/detail/WaitKind.h"

namespace engine {

class Routine;

// The coroutine machinery behind Routine; game code never names it. It decides what a
// routine body may co_await: the wait objects of Waits.h and another Routine (run as a
// child). Anything else fails to compile, so a routine can never hang on a foreign awaiter.
class RoutinePromise {
public:
    // Suspends `routine` until the scheduler's matching step; the wait object is only read.
    class WaitAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
        void await_resume() const noexcept {}

    private:
        friend class RoutinePromise;
        WaitAwaiter(detail::WaitKind kind, float seconds) : kind_(kind), seconds_(seconds) {}
        detail::WaitKind kind_;
        float seconds_;
    };

    // Runs a child routine inside the parent's step and resumes the parent the moment the
    // child returns; an exception that ends the child is rethrown in the parent. Owns the
    // child's frame, so stopping the parent destroys the child with it.
    class ChildAwaiter {
    public:
        ~ChildAwaiter();
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;

        bool await_ready() const noexcept;
#if CHIBI_ROUTINE_TAIL_CALLS
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
#else
        // Runs the child now; true while it waits, false once it has returned.
        bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
#endif
        void await_resume() const;

    private:
        friend class RoutinePromise;
        explicit ChildAwaiter(std::coroutine_handle<RoutinePromise> child) : child_(child) {}
        void AdoptChild(std::coroutine_handle<RoutinePromise> parent) const;
        std::coroutine_handle<RoutinePromise> child_;
    };

    // At the end of a body: hands control back to the parent, or to the scheduler for a
    // routine started with StartRoutine.
    class FinalAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
#if CHIBI_ROUTINE_TAIL_CALLS
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> finished) const noexcept;
#else
        // Back to whoever resumed the body; Resume goes on with a parent that waits.
        void await_suspend(std::coroutine_handle<RoutinePromise>) const noexcept {}
#endif
        void await_resume() const noexcept {}
    };

    // Runs `frame` up to its next suspension, as the scheduler does for a routine's
    // innermost frame. Without tail calls it then goes on with each parent whose awaited
    // child has just returned.
    static void Resume(std::coroutine_handle<RoutinePromise> frame);

    Routine get_return_object();
    // A body does not run until StartRoutine or a parent's co_await sets it going.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // Kept for the parent or the scheduler; never escapes the resume point.
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame) const noexcept;
    WaitAwaiter await_transform(WaitForFixedUpdate) const noexcept;
    WaitAwaiter await_transform(EndOfFrame) const noexcept;
    WaitAwaiter await_transform(const WaitForSeconds& wait) const noexcept;
    WaitAwaiter await_transform(const WaitForSecondsRealtime& wait) const noexcept;
    // `co_await Child(...)` or `co_await std::move(routine)`: the child's frame moves into
    // the parent. Awaiting a Routine lvalue is refused so ownership is always explicit.
    ChildAwaiter await_transform(Routine&& child) const noexcept;
    void await_transform(Routine& child) const = delete;

    // Scheduler bookkeeping: the slot of the started routine this frame runs under.
    uint32_t TaskSlot() const { return taskSlot_; }
    void SetTaskSlot(uint32_t slot) { taskSlot_ = slot; }
    // The exception that ended this body, if any; empty afterwards.
    std::exception_ptr TakeException() { return std::exchange(exception_, nullptr); }

private:
    uint32_t taskSlot_ = 0;
    std::coroutine_handle<RoutinePromise> parent_;  // set when awaited as a child
    std::exception_ptr exception_;
};

}  // namespace engine
