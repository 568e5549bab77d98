#include "engine/routine/RoutinePromise.h"

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

using detail::WaitKind;

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) const noexcept {
    return {WaitKind::NextFrame, 0.0f};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForFixedUpdate) const noexcept {
    return {WaitKind::NextFrame, 0.0f};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(EndOfFrame) const noexcept {
    return {WaitKind::EndOfFrame, 0.0f};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(const WaitForSeconds& wait) const noexcept {
    return {WaitKind::GameSeconds, wait.Seconds()};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(const WaitForSecondsRealtime& wait) const noexcept {
    return {WaitKind::RealSeconds, wait.Seconds()};
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) const noexcept {
    return ChildAwaiter(child.Release());
}

void RoutinePromise::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> routine) const {
    RoutineScheduler::Park(routine, kind_, seconds_);
}

// Runs when the full co_await expression ends, even after a rethrow, so the child's locals are
// gone before the parent's next statement.
RoutinePromise::ChildAwaiter::~ChildAwaiter() {
    if (child_) child_.destroy();
}

// An empty Routine yields a null handle: the parent then continues without suspending, and
// await_resume must check for null again.
bool RoutinePromise::ChildAwaiter::await_ready() const noexcept { return !child_ || child_.done(); }

void RoutinePromise::ChildAwaiter::AdoptChild(std::coroutine_handle<RoutinePromise> parent) const {
    RoutinePromise& child = child_.promise();
    child.parent_ = parent;
    child.taskSlot_ = parent.promise().taskSlot_;
}

#if CHIBI_ROUTINE_TAIL_CALLS
std::coroutine_handle<> RoutinePromise::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) noexcept {
    AdoptChild(parent);
    return child_;  // the child's body runs now, inside the parent's step
}
#else
bool RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    AdoptChild(parent);
    child_.resume();  // the child's body runs now, inside the parent's step
    return !child_.done();
}
#endif

void RoutinePromise::ChildAwaiter::await_resume() const {
    if (!child_) return;
    if (std::exception_ptr failure = child_.promise().TakeException()) std::rethrow_exception(failure);
}

#if CHIBI_ROUTINE_TAIL_CALLS
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> finished) const noexcept {
    // A child continues its parent in the same step; a started routine returns to the
    // scheduler, which sees it done and destroys it.
    if (std::coroutine_handle<RoutinePromise> parent = finished.promise().parent_) return parent;
    return std::noop_coroutine();
}

void RoutinePromise::Resume(std::coroutine_handle<RoutinePromise> frame) { frame.resume(); }
#else
void RoutinePromise::Resume(std::coroutine_handle<RoutinePromise> frame) {
    frame.resume();
    // A frame the scheduler resumes is the innermost one, so a parent of it that has
    // returned is suspended in ChildAwaiter, waiting: it continues in the same step. Each
    // parent destroys its child as it leaves the co_await, after the child was last read.
    while (frame.done() && frame.promise().parent_) {
        frame = frame.promise().parent_;
        frame.resume();
    }
}
#endif

}  // namespace engine
