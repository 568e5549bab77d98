/*
 * Checks routines that co_await other routines: a child runs at once inside its parent's await,
 * the parent goes on in the very step the child ends, and stops and exceptions travel along the
 * chain. Only the outermost routine is given to StartRoutine, so one handle stands for the whole
 * nest. Results are read from the fixture's trace, marks, probe flags and logged errors.
 */
#include <stdexcept>

#include "RoutineFixture.h"

namespace engine::testing {
namespace {

Routine Child(std::vector<std::string>& trace, int frames) {
    trace.push_back("child starts");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back("child ends");
}

Routine Parent(std::vector<std::string>& trace, int childFrames) {
    trace.push_back("parent starts");
    co_await Child(trace, childFrames);
    trace.push_back("parent resumes");
    co_await NextFrame{};
    trace.push_back("parent ends");
}

TEST_F(RoutineTest, ParentRunsItsChildAtOnceAndResumesInTheStepTheChildEnds) {
    // Frame 1 only uses up the child's first wait; frame 2 ends the child and resumes the parent,
    // whose own NextFrame then holds it until frame 3.
    const RoutineHandle handle = StartRoutine(owner, Parent(trace, 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}));
    Frame();
    EXPECT_EQ(trace.size(), 2u);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_EQ(trace.back(), "parent ends");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ChildThatNeverWaitsLetsTheParentGoOnWithoutAFrame) {
    StartRoutine(owner, Parent(trace, 0));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
}

// The loading screen's shape: unscaled waits through a nested routine while the game is paused.
Routine RealtimeStep(std::vector<Mark>& marks) {
    co_await WaitForSecondsRealtime(0.25f);
    marks.push_back(Now());
}

Routine RealtimeSequence(std::vector<Mark>& marks) {
    co_await RealtimeStep(marks);
    Routine second = RealtimeStep(marks);
    // A named routine is moved into the await, unlike the temporary above; both forms must wait
    // alike.
    co_await std::move(second);
    co_await WaitForSecondsRealtime(0.5f);
    marks.push_back(Now());
}

TEST_F(RoutineTest, NestedRealtimeWaitsRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    const RoutineHandle handle = StartRoutine(owner, RealtimeSequence(marks));
    Frames(60);
    // At 60 frames a second 0.25 s is 15 frames: the second step starts counting in frame 15 and
    // ends in 30, and 0.5 s more gives 60.
    EXPECT_EQ(marks, (std::vector<Mark>{{15, Step::Frame}, {30, Step::Frame}, {60, Step::Frame}}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Grandchild(bool& destroyed) {
    LocalProbe probe(destroyed);
    for (;;) co_await EndOfFrame{};
}

Routine Middle(bool& middleDestroyed, bool& grandchildDestroyed) {
    LocalProbe probe(middleDestroyed);
    co_await Grandchild(grandchildDestroyed);
}

Routine Top(bool& topDestroyed, bool& middleDestroyed, bool& grandchildDestroyed) {
    LocalProbe probe(topDestroyed);
    co_await Middle(middleDestroyed, grandchildDestroyed);
}

TEST_F(RoutineTest, StoppingAParentDestroysEveryRoutineNestedInIt) {
    RoutineHandle handle =
        StartRoutine(owner, Top(counters[0].destroyed, counters[1].destroyed, counters[2].destroyed));
    Frames(3);
    // Shows that it is the stop, not anything earlier, that sets the flags.
    ASSERT_FALSE(counters[0].destroyed || counters[1].destroyed || counters[2].destroyed);
    StopRoutine(handle);
    EXPECT_TRUE(counters[0].destroyed);
    EXPECT_TRUE(counters[1].destroyed);
    EXPECT_TRUE(counters[2].destroyed);
}

Routine FailingChild() {
    co_await NextFrame{};
    throw std::runtime_error("fade target missing");
}

Routine CatchingParent(std::vector<std::string>& trace) {
    try {
        co_await FailingChild();
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught: ") + e.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block; it also
    // shows that the parent can still wait after its child failed.
    co_await NextFrame{};
    trace.push_back("parent goes on");
}

Routine PassingParent(std::vector<std::string>& trace) {
    co_await FailingChild();
    trace.push_back("parent resumed after the failure");
}

TEST_F(RoutineTest, ChildExceptionReachesTheParentWhichMayCatchIt) {
    StartRoutine(owner, CatchingParent(trace));
    const RoutineHandle passing = StartRoutine(owner, PassingParent(trace));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught: fade target missing", "parent goes on"}));
    // One error for two failing children: the caught exception is not logged, the one that leaves
    // PassingParent is.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fade target missing"), std::string::npos) << errors[0];
    EXPECT_FALSE(passing.IsRunning());
}

}  // namespace
}  // namespace engine::testing
