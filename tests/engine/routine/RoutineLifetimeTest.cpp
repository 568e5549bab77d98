/*
 * Checks the ways a routine can end and what becomes of its coroutine frame: it finishes, is
 * stopped from outside or from within, loses its owner, throws, or is cleared with the scheduler.
 * Small coroutines count resumes or hold a LocalProbe; the tests start them, step frames and
 * compare handles, flags and ActiveCount. StartRoutine runs a body up to its first suspension, so
 * resumes begin with the next frame. Probes write into the fixture's counters because TearDown
 * clears the scheduler after a test's own locals are gone.
 */
#include <memory>
#include <stdexcept>

#include "RoutineFixture.h"
#include "engine/scene/ObjectTable.h"

namespace engine::testing {
namespace {

// Counts its resumes forever, holding a probe that reports when its frame is destroyed.
Routine CountFrames(Counter& counter) {
    LocalProbe probe(counter.destroyed);
    for (;;) {
        co_await NextFrame{};
        // Counted after the await, so the run up to the first suspension inside StartRoutine is
        // not included: three frames give exactly three resumes.
        ++counter.resumes;
    }
}

// With 2 it suspends at the start and again in frame 1, then finishes in frame 2.
Routine FinishAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

Routine FinishAtOnce() { co_return; }

TEST_F(RoutineTest, HandleReadsRunningOnlyWhileTheRoutineLives) {
    EXPECT_FALSE(RoutineHandle{}.IsRunning());

    RoutineHandle finishing = StartRoutine(owner, FinishAfterFrames(2));
    const RoutineHandle copy = finishing;
    EXPECT_TRUE(finishing.IsRunning());
    Frame();
    EXPECT_TRUE(copy.IsRunning());
    Frame();
    EXPECT_FALSE(finishing.IsRunning());
    EXPECT_FALSE(copy.IsRunning());

    EXPECT_FALSE(StartRoutine(owner, FinishAtOnce()).IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

TEST_F(RoutineTest, StaleHandleNeverReachesALaterRoutineInTheSameSlot) {
    RoutineHandle stale = StartRoutine(owner, FinishAfterFrames(1));
    Frame();
    ASSERT_FALSE(stale.IsRunning());
    const RoutineHandle fresh = StartRoutine(owner, CountFrames(counters[0]));

    // If the scheduler matched a handle by position alone, either call could end the fresh routine
    // and set its probe's flag. The second call checks that repeating a stop does no harm.
    StopRoutine(stale);
    StopRoutine(stale);

    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_FALSE(counters[0].destroyed);
    Frame();
    EXPECT_EQ(counters[0].resumes, 1);
}

TEST_F(RoutineTest, StopFromOutsideDestroysTheFrameAtOnceAndResetsTheHandle) {
    RoutineHandle handle = StartRoutine(owner, CountFrames(counters[0]));
    // StopRoutine resets only the handle it is given; this copy still names the old routine and
    // must read as not running.
    const RoutineHandle copy = handle;
    Frames(3);
    ASSERT_EQ(counters[0].resumes, 3);

    StopRoutine(handle);

    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_EQ(handle, RoutineHandle{});
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    Frames(3);
    EXPECT_EQ(counters[0].resumes, 3);
}

// Takes the handle by reference because it is assigned only after StartRoutine returns, when the
// body has already run to its first await.
Routine StopSelfOnFrame(long frame, RoutineHandle& self, bool& destroyed, std::vector<std::string>& trace) {
    LocalProbe probe(destroyed);
    for (;;) {
        co_await NextFrame{};
        if (Time::FrameCount() != frame) continue;
        StopRoutine(self);
        // The body is still running: its locals must live until it suspends.
        if (destroyed) trace.push_back("locals destroyed while running");
        trace.push_back(self.IsRunning() ? "running after stop" : "stopped");
        // This await is where a routine that stopped itself is destroyed, so the line after it
        // must not run.
        co_await NextFrame{};
        trace.push_back("resumed after stopping itself");
    }
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextAwait) {
    RoutineHandle self;
    self = StartRoutine(owner, StopSelfOnFrame(2, self, counters[0].destroyed, trace));
    const RoutineHandle copy = self;
    Frame();
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"stopped"});
    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_FALSE(copy.IsRunning());
    Frames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"stopped"});
}

Routine StopOtherOnFrame(long frame, RoutineHandle& other) {
    while (Time::FrameCount() < frame) co_await NextFrame{};
    StopRoutine(other);
}

TEST_F(RoutineTest, RoutineStopsAnotherThatIsDueLaterInTheSameStep) {
    RoutineHandle victim;
    // Started first so that it is resumed first: in frame 2 it stops the victim before the
    // victim's turn, which leaves the resume count at the 1 from frame 1.
    StartRoutine(owner, StopOtherOnFrame(2, victim));
    victim = StartRoutine(owner, CountFrames(counters[0]));
    Frame();
    ASSERT_EQ(counters[0].resumes, 1);
    Frame();
    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_EQ(counters[0].resumes, 1);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

Routine WaitInChild(bool& childDestroyed) {
    LocalProbe probe(childDestroyed);
    co_await WaitForSeconds(10.0f);
}

Routine WaitThroughChild(bool& parentDestroyed, bool& childDestroyed, bool& resumed) {
    LocalProbe probe(parentDestroyed);
    co_await WaitInChild(childDestroyed);
    resumed = true;
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesWithTheirChildren) {
    auto doomed = std::make_unique<Object>();
    bool& parentDestroyed = counters[1].destroyed;
    bool& childDestroyed = counters[2].destroyed;
    bool resumed = false;
    const RoutineHandle handle = StartRoutine(*doomed, WaitThroughChild(parentDestroyed, childDestroyed, resumed));
    StartRoutine(owner, CountFrames(counters[0]));
    Frames(5);
    ASSERT_TRUE(handle.IsRunning());

    // The handle must read as ended and the count must drop at once, while the probes of parent
    // and child are checked only after another step.
    doomed.reset();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
    Frame();

    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(parentDestroyed);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(counters[0].destroyed);
    EXPECT_EQ(counters[0].resumes, 6);
}

Routine DestroyOwnerThenWait(std::unique_ptr<Object>& ownerObject, bool& destroyed, bool& resumed) {
    LocalProbe probe(destroyed);
    co_await NextFrame{};
    // The owner goes while its routine is executing, so the locals must last until the next await.
    ownerObject.reset();
    co_await NextFrame{};
    resumed = true;
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnOwnerEndsWhenItSuspends) {
    auto doomed = std::make_unique<Object>();
    bool resumed = false;
    StartRoutine(*doomed, DestroyOwnerThenWait(doomed, counters[0].destroyed, resumed));
    BeginUpdate();
    // The frame is run by hand in two halves so that the flag is read straight after the routine
    // step, before the end-of-frame step can have a part in it.
    RoutineScheduler::ResumeFrame();
    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    RoutineScheduler::ResumeEndOfFrame();
    Frame();
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThatOwnersRoutines) {
    Object other;
    Counter& mine = counters[0];
    Counter& alsoMine = counters[1];
    Counter& theirs = counters[2];
    StartRoutine(owner, CountFrames(mine));
    // Started between the owner's two, so a stop that went by position instead of owner would end
    // this one or miss one of the others.
    StartRoutine(other, CountFrames(theirs));
    StartRoutine(owner, CountFrames(alsoMine));
    Frame();

    StopAllRoutines(owner);

    EXPECT_TRUE(mine.destroyed);
    EXPECT_TRUE(alsoMine.destroyed);
    EXPECT_FALSE(theirs.destroyed);
    Frame();
    EXPECT_EQ(theirs.resumes, 2);
    EXPECT_EQ(mine.resumes, 1);
}

Routine Spawner(const Object& spawnOwner, int count, int& firstSteps, int& laterSteps) {
    struct Spawned {
        static Routine Run(int& firstSteps, int& laterSteps) {
            ++firstSteps;
            co_await NextFrame{};
            ++laterSteps;
        }
    };
    co_await NextFrame{};
    for (int i = 0; i < count; ++i) StartRoutine(spawnOwner, Spawned::Run(firstSteps, laterSteps));
}

TEST_F(RoutineTest, RoutinesStartedDuringAStepRunAtOnceAndWaitForTheNextFrame) {
    int firstSteps = 0;
    int laterSteps = 0;
    // Frame 1 resumes the spawner, which adds 500 routines while the scheduler is in the middle of
    // its step. None may be resumed a second time in that step, and the spawner itself has ended,
    // which leaves 500 active.
    StartRoutine(owner, Spawner(owner, 500, firstSteps, laterSteps));
    Frame();
    EXPECT_EQ(firstSteps, 500);
    EXPECT_EQ(laterSteps, 0);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 500u);
    Frame();
    EXPECT_EQ(laterSteps, 500);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
}

Routine ThrowOnFrame(long frame, bool& destroyed) {
    LocalProbe probe(destroyed);
    while (Time::FrameCount() < frame) co_await NextFrame{};
    // With frame 0 the loop is skipped, as FrameCount is 0 before the first frame, and the throw
    // happens inside StartRoutine.
    throw std::runtime_error("gate table missing");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyTheRoutineThatThrew) {
    owner.SetName("LoadingUI");
    bool& thrownDestroyed = counters[1].destroyed;
    const RoutineHandle thrower = StartRoutine(owner, ThrowOnFrame(2, thrownDestroyed));
    StartRoutine(owner, CountFrames(counters[0]));
    Frame();
    EXPECT_TRUE(errors.empty());
    Frame();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gate table missing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("LoadingUI"), std::string::npos) << errors[0];
    EXPECT_TRUE(thrownDestroyed);
    EXPECT_FALSE(thrower.IsRunning());
    Frame();
    EXPECT_EQ(counters[0].resumes, 3);
}

TEST_F(RoutineTest, ExceptionBeforeTheFirstAwaitIsLoggedByStartRoutine) {
    const RoutineHandle handle = StartRoutine(owner, ThrowOnFrame(0, counters[0].destroyed));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ClearDestroysEveryRoutineAndOldHandlesStayStale) {
    Object other;
    const RoutineHandle old = StartRoutine(owner, CountFrames(counters[0]));
    StartRoutine(other, CountFrames(counters[1]));

    RoutineScheduler::Clear();

    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_TRUE(counters[1].destroyed);
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    // A routine started after Clear may take the place the old one had; the old handle must not
    // come to mean the new routine.
    StartRoutine(owner, FinishAfterFrames(5));
    EXPECT_FALSE(old.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
