#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/ObjectPath.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectTable.h"

namespace engine {
namespace {

using detail::WaitKind;

// Frame times are floats summed frame by frame; a deadline counts as reached within this
// margin, so 30 frames of 1/60 s make 0.5 s however the sum rounds. A tenth of a
// millisecond is far below any frame time.
constexpr double kDeadlineTolerance = 1e-4;

// One started routine: the frame StartRoutine received and what its innermost frame waits
// for. Slots are reused with a new generation, like the object table.
struct Task {
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<RoutinePromise> current;  // the frame to resume: root or a child
    ObjectId owner;
    WaitKind wait = WaitKind::None;
    long waitFrame = 0;       // Time::FrameCount() when the wait began
    long waitEndOfFrame = 0;  // end-of-frame steps run when the wait began
    double deadline = 0.0;    // on the clock of the wait kind
    uint32_t generation = 1;
    bool alive = false;
    bool resuming = false;       // on the call stack: its frame cannot be destroyed now
    bool stopRequested = false;  // ends when its current step suspends
};

struct TaskRef {
    uint32_t slot;
    uint32_t generation;
};

struct SchedulerState {
    std::vector<Task> slots{Task{}};  // slot 0 is never used, so a null handle finds nothing
    std::vector<uint32_t> freeSlots;
    std::vector<TaskRef> startOrder;  // stale entries are pruned after each step
    int stepDepth = 0;
    long endOfFrameSteps = 0;
    // Game and real seconds observed by the scheduler, summed in double so long sessions keep
    // their precision; clockFrame is the frame whose times they already include.
    double gameClock = 0.0;
    double realClock = 0.0;
    long clockFrame = 0;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

void SyncClocks(SchedulerState& s) {
    const long frame = Time::FrameCount();
    if (frame == s.clockFrame) return;
    s.gameClock += Time::DeltaTime();
    s.realClock += Time::UnscaledDeltaTime();
    s.clockFrame = frame;
}

bool IsLive(const SchedulerState& s, TaskRef ref) {
    if (ref.slot == 0 || ref.slot >= s.slots.size()) return false;
    const Task& task = s.slots[ref.slot];
    return task.alive && task.generation == ref.generation;
}

bool OwnerAlive(const Task& task) { return ObjectTable::Find(task.owner) != nullptr; }

bool CountsAsRunning(const Task& task) { return task.alive && !task.stopRequested && OwnerAlive(task); }

uint32_t AllocateSlot(SchedulerState& s) {
    if (!s.freeSlots.empty()) {
        const uint32_t slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        return slot;
    }
    s.slots.push_back(Task{});
    return static_cast<uint32_t>(s.slots.size() - 1);
}

// Frees the slot first, then destroys the frame: destructors of the routine's locals may
// start or stop routines and must already see this one as ended.
void EndTask(SchedulerState& s, uint32_t slot) {
    Task& task = s.slots[slot];
    // Not const: the experimental coroutine_handle of libc++ 13 has no const destroy().
    std::coroutine_handle<RoutinePromise> root = task.root;
    uint32_t generation = task.generation + 1;
    if (generation == 0) generation = 1;
    task = Task{};
    task.generation = generation;
    s.freeSlots.push_back(slot);
    root.destroy();
}

void EndOrDefer(SchedulerState& s, uint32_t slot) {
    Task& task = s.slots[slot];
    if (task.resuming) {
        task.stopRequested = true;
    } else {
        EndTask(s, slot);
    }
}

std::string DescribeOwner(ObjectId owner) {
    const Object* object = ObjectTable::Find(owner);
    if (object == nullptr) return "a destroyed object";
    return "'" + DescribeObject(object) + "'";
}

void ReportFailure(ObjectId owner, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error("A routine of {0} ended with an exception: {1}", DescribeOwner(owner), e.what());
    } catch (...) {
        Log::Error("A routine of {0} ended with an unknown exception.", DescribeOwner(owner));
    }
}

// Runs the task's current frame up to its next suspension and ends the task if the step
// finished it, stopped it or destroyed its owner.
void ResumeTask(SchedulerState& s, uint32_t slot) {
    Task& before = s.slots[slot];
    before.wait = WaitKind::None;
    before.resuming = true;
    RoutinePromise::Resume(before.current);

    Task& task = s.slots[slot];  // the step may have started routines and grown the table
    task.resuming = false;
    if (task.root.done()) {
        if (std::exception_ptr failure = task.root.promise().TakeException()) ReportFailure(task.owner, failure);
        EndTask(s, slot);
    } else if (task.stopRequested || !OwnerAlive(task)) {
        EndTask(s, slot);
    }
}

bool IsDueInFrameStep(const SchedulerState& s, const Task& task) {
    if (Time::FrameCount() <= task.waitFrame) return false;  // never in the frame it began
    switch (task.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return s.gameClock + kDeadlineTolerance >= task.deadline;
        case WaitKind::RealSeconds: return s.realClock + kDeadlineTolerance >= task.deadline;
        default: return false;
    }
}

bool IsDueAtEndOfFrame(const SchedulerState& s, const Task& task) {
    return task.wait == WaitKind::EndOfFrame && task.waitEndOfFrame < s.endOfFrameSteps;
}

void PruneStartOrder(SchedulerState& s) {
    std::erase_if(s.startOrder, [&s](TaskRef ref) { return !IsLive(s, ref); });
}

// One pass over the routines in start order. Indices, not iterators or references: any
// resume may start routines and grow both vectors. Routines whose owner is gone end here
// even when they are not due, so their locals do not outlive the owner by long.
void RunStep(SchedulerState& s, bool (*isDue)(const SchedulerState&, const Task&)) {
    ++s.stepDepth;
    for (size_t i = 0; i < s.startOrder.size(); ++i) {
        const TaskRef ref = s.startOrder[i];
        if (!IsLive(s, ref)) continue;
        const Task& task = s.slots[ref.slot];
        if (task.resuming || task.stopRequested) continue;
        if (!OwnerAlive(task)) {
            EndTask(s, ref.slot);
        } else if (isDue(s, task)) {
            ResumeTask(s, ref.slot);
        }
    }
    if (--s.stepDepth == 0) PruneStartOrder(s);
}

double SanitizedSeconds(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }

}  // namespace

RoutineHandle StartRoutine(const Object& owner, Routine routine) {
    return RoutineScheduler::Start(owner.GetId(), std::move(routine));
}

void StopRoutine(RoutineHandle& handle) { RoutineScheduler::Stop(handle); }

void StopAllRoutines(const Object& owner) {
    SchedulerState& s = State();
    const ObjectId id = owner.GetId();
    for (uint32_t slot = 1; slot < s.slots.size(); ++slot) {
        const Task& task = s.slots[slot];
        if (task.alive && !task.stopRequested && task.owner == id) EndOrDefer(s, slot);
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    const std::coroutine_handle<RoutinePromise> frame = routine.Release();
    if (!frame) return {};
    SchedulerState& s = State();
    const uint32_t slot = AllocateSlot(s);
    Task& task = s.slots[slot];
    task.root = frame;
    task.current = frame;
    task.owner = owner;
    task.alive = true;
    frame.promise().SetTaskSlot(slot);
    const RoutineHandle handle(slot, task.generation);
    s.startOrder.push_back({slot, task.generation});
    ResumeTask(s, slot);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    const TaskRef ref{handle.slot_, handle.generation_};
    // Reset first: the handle may live in a frame that ending the routine destroys.
    handle = {};
    SchedulerState& s = State();
    if (IsLive(s, ref)) EndOrDefer(s, ref.slot);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) {
    const SchedulerState& s = State();
    return IsLive(s, {handle.slot_, handle.generation_}) && CountsAsRunning(s.slots[handle.slot_]);
}

void RoutineScheduler::Park(std::coroutine_handle<RoutinePromise> routine, WaitKind kind, float seconds) {
    SchedulerState& s = State();
    Task& task = s.slots[routine.promise().TaskSlot()];
    task.current = routine;
    task.wait = kind;
    task.waitFrame = Time::FrameCount();
    task.waitEndOfFrame = s.endOfFrameSteps;
    if (kind == WaitKind::GameSeconds || kind == WaitKind::RealSeconds) {
        // The clocks must include this frame's time, which passed before the wait began.
        SyncClocks(s);
        const double start = kind == WaitKind::GameSeconds ? s.gameClock : s.realClock;
        task.deadline = start + SanitizedSeconds(seconds);
    }
}

void RoutineScheduler::ResumeFrame() {
    SchedulerState& s = State();
    SyncClocks(s);
    RunStep(s, IsDueInFrameStep);
}

void RoutineScheduler::ResumeEndOfFrame() {
    SchedulerState& s = State();
    ++s.endOfFrameSteps;
    RunStep(s, IsDueAtEndOfFrame);
}

void RoutineScheduler::Clear() {
    SchedulerState& s = State();
    // Destructors of ending routines may start new ones; sweep until none is left to end.
    bool endedAny = true;
    while (endedAny) {
        endedAny = false;
        for (uint32_t slot = 1; slot < s.slots.size(); ++slot) {
            const Task& task = s.slots[slot];
            if (!task.alive || task.stopRequested) continue;
            EndOrDefer(s, slot);
            endedAny = true;
        }
    }
    if (s.stepDepth > 0) return;
    PruneStartOrder(s);
    // Slots and their generations stay, so handles from before the clear stay stale.
    s.endOfFrameSteps = 0;
    s.gameClock = 0.0;
    s.realClock = 0.0;
    s.clockFrame = Time::FrameCount();
}

size_t RoutineScheduler::ActiveCount() {
    const SchedulerState& s = State();
    return static_cast<size_t>(std::count_if(s.slots.begin(), s.slots.end(), CountsAsRunning));
}

}  // namespace engine
