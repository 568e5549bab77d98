/*
 * Pins down the frame and the step in which each kind of wait resumes, under different time
 * scales, frame lengths and starting points. AwaitOnce makes a single wait and records a Mark of
 * the moment it resumed; the two table-driven tests run it from a fresh clock for each row.
 * RepeatWait reuses one wait object to show that repeated waits do not drift and that routines can
 * share the object. The remaining coroutines check the order of steps within a frame and the order
 * of routines within a step.
 */
#include <cmath>
#include <limits>
#include <optional>

#include "RoutineFixture.h"

namespace engine::testing {
namespace {

enum class Wait { NextFrame, FixedUpdate, EndOfFrame, Seconds, Realtime };

// The routine writes through `resumed` after it has been suspended, so the caller's optional must
// stay alive until the routine has ended or been cleared. `seconds` matters only to the last two
// kinds of wait.
Routine AwaitOnce(Wait wait, float seconds, std::optional<Mark>& resumed) {
    switch (wait) {
        case Wait::NextFrame: co_await NextFrame{}; break;
        case Wait::FixedUpdate: co_await WaitForFixedUpdate{}; break;
        case Wait::EndOfFrame: co_await EndOfFrame{}; break;
        case Wait::Seconds: co_await WaitForSeconds(seconds); break;
        case Wait::Realtime: co_await WaitForSecondsRealtime(seconds); break;
    }
    resumed = Now();
}

struct WaitCase {
    const char* name;
    Wait wait;
    float seconds;
    float timeScale;
    float frameSeconds;
    std::optional<Mark> expected;  // empty: still waiting after many frames
};

TEST_F(RoutineTest, EachWaitResumesAtItsFrameAndStepUnderTheTimeScale) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kFrame = 1.0f / 60.0f;
    // Game-time waits use scaled time: at half speed a 1/60 s frame counts as 1/120 s, so 0.5 s
    // takes 60 frames, and at double speed 0.1 s takes 3. Realtime waits ignore the scale. Zero,
    // negative and NaN lengths still wait for the next frame step, and a zero wait ends there even
    // while paused.
    const WaitCase cases[] = {
        {"next frame", Wait::NextFrame, 0.0f, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"next frame, paused", Wait::NextFrame, 0.0f, 0.0f, kFrame, Mark{1, Step::Frame}},
        {"fixed update", Wait::FixedUpdate, 0.0f, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"end of frame", Wait::EndOfFrame, 0.0f, 1.0f, kFrame, Mark{1, Step::EndOfFrame}},
        {"end of frame, paused", Wait::EndOfFrame, 0.0f, 0.0f, kFrame, Mark{1, Step::EndOfFrame}},
        {"half a second", Wait::Seconds, 0.5f, 1.0f, kFrame, Mark{30, Step::Frame}},
        {"one frame of seconds", Wait::Seconds, 1.0f / 60.0f, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"half a second at half speed", Wait::Seconds, 0.5f, 0.5f, kFrame, Mark{60, Step::Frame}},
        {"a tenth at double speed", Wait::Seconds, 0.1f, 2.0f, kFrame, Mark{3, Step::Frame}},
        {"half a second, paused", Wait::Seconds, 0.5f, 0.0f, kFrame, std::nullopt},
        {"zero seconds", Wait::Seconds, 0.0f, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"zero seconds, paused", Wait::Seconds, 0.0f, 0.0f, kFrame, Mark{1, Step::Frame}},
        {"negative seconds", Wait::Seconds, -2.0f, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"NaN seconds", Wait::Seconds, nan, 1.0f, kFrame, Mark{1, Step::Frame}},
        {"realtime half a second", Wait::Realtime, 0.5f, 1.0f, kFrame, Mark{30, Step::Frame}},
        {"realtime half a second, paused", Wait::Realtime, 0.5f, 0.0f, kFrame, Mark{30, Step::Frame}},
        {"realtime at double speed", Wait::Realtime, 0.5f, 2.0f, kFrame, Mark{30, Step::Frame}},
        // Three float tenths sum to a hair under 0.3f: that must not cost a fourth frame.
        {"tenth-second frames", Wait::Seconds, 0.3f, 1.0f, 0.1f, Mark{3, Step::Frame}},
        {"tenth-second frames realtime", Wait::Realtime, 0.3f, 1.0f, 0.1f, Mark{3, Step::Frame}},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected marks count frames from the start of the case, so the clock has to begin
        // again for every row.
        Time::Reset();
        RoutineScheduler::Clear();
        Time::SetTimeScale(c.timeScale);
        std::optional<Mark> resumed;
        RoutineHandle handle = StartRoutine(owner, AwaitOnce(c.wait, c.seconds, resumed));
        // Stops at the first resume, which keeps most rows short. A row that expects no resume
        // runs all 600 frames, twenty times what its half second would need unpaused.
        for (int frame = 0; frame < 600 && !resumed; ++frame) Frame(c.frameSeconds);
        EXPECT_EQ(resumed, c.expected);
        // AwaitOnce has nothing left to do after it writes the mark, so it is still running
        // exactly when no mark is expected.
        EXPECT_EQ(handle.IsRunning(), !c.expected.has_value());
        RoutineScheduler::Clear();  // `resumed` goes out of scope with this iteration
    }
}

// The coroutine keeps a reference to `wait`, not a copy, so the caller's object must outlive the
// routine. The same object is awaited on every turn.
Routine RepeatWait(const WaitForSeconds& wait, int times, std::vector<Mark>& marks) {
    for (int i = 0; i < times; ++i) {
        co_await wait;
        marks.push_back(Now());
    }
}

TEST_F(RoutineTest, RepeatedHalfSecondsLandOnEveryThirtiethFrameWithoutDrift) {
    const WaitForSeconds half(0.5f);
    StartRoutine(owner, RepeatWait(half, 200, marks));
    // 200 waits of 30 frames fill these 6000 frames exactly. If rounding made even one wait a
    // frame late, the later marks would shift and the last one would be missing.
    Frames(6000);
    ASSERT_EQ(marks.size(), 200u);
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i], (Mark{static_cast<long>(30 * (i + 1)), Step::Frame})) << "wait " << i;
    }
}

TEST_F(RoutineTest, HalfSecondTakesThirtyFramesLateInALongSession) {
    // Ten hours in: a float clock this large can no longer tell 1/60 s steps apart.
    Frame(36000.0f);
    // Floats near 36000 lie 1/256 s apart, so a single-precision clock would round each 1/60 s
    // step to 1/64 s and need 32 frames for half a second instead of 30.
    const WaitForSeconds half(0.5f);
    StartRoutine(owner, RepeatWait(half, 2, marks));
    Frames(60);
    // The ten-hour frame is frame 1, so the two waits end at 1 + 30 and 1 + 60.
    EXPECT_EQ(marks, (std::vector<Mark>{{31, Step::Frame}, {61, Step::Frame}}));
}

TEST_F(RoutineTest, GameTimeWaitHoldsWhilePausedAndCountsOnlyUnpausedTime) {
    std::optional<Mark> resumed;
    StartRoutine(owner, AwaitOnce(Wait::Seconds, 0.5f, resumed));
    Frames(10);
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_FALSE(resumed);
    Time::SetTimeScale(1.0f);
    // With the 10 frames before the pause this makes 29 unpaused frames, one short of half a
    // second. The next frame completes it at 10 + 100 + 20 = 130.
    Frames(19);
    EXPECT_FALSE(resumed);
    Frame();
    EXPECT_EQ(resumed, (Mark{130, Step::Frame}));
}

TEST_F(RoutineTest, OneWaitObjectServesTwoRoutinesAtOnceAndStaysUnchanged) {
    const WaitForSeconds half(0.5f);
    std::vector<Mark> early;
    std::vector<Mark> late;
    StartRoutine(owner, RepeatWait(half, 2, early));
    Frames(10);
    StartRoutine(owner, RepeatWait(half, 2, late));
    // The second routine began after frame 10, so its marks trail the first one's by ten frames.
    // If progress were kept in the shared object, the two would disturb each other's timing.
    Frames(80);
    EXPECT_EQ(early, (std::vector<Mark>{{30, Step::Frame}, {60, Step::Frame}}));
    EXPECT_EQ(late, (std::vector<Mark>{{40, Step::Frame}, {70, Step::Frame}}));
    EXPECT_EQ(half.Seconds(), 0.5f);
}

Routine WalkThroughTheFrame(std::vector<Mark>& marks) {
    co_await EndOfFrame{};
    marks.push_back(Now());
    co_await NextFrame{};
    marks.push_back(Now());
    co_await EndOfFrame{};  // awaited in the frame step: this frame's end
    marks.push_back(Now());
    co_await EndOfFrame{};  // awaited in the end step: the next frame's end
    marks.push_back(Now());
    co_await NextFrame{};
    marks.push_back(Now());
    co_await NextFrame{};  // awaited in the frame step: the next frame, not this one again
    marks.push_back(Now());
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeInTheirStepsAndNeverTwiceInOneStep) {
    StartRoutine(owner, WalkThroughTheFrame(marks));
    // The routine starts before frame 1 and its six waits are over by frame 5. The sixth frame
    // would show up a stray extra resume.
    Frames(6);
    EXPECT_EQ(marks, (std::vector<Mark>{{1, Step::EndOfFrame},
                                        {2, Step::Frame},
                                        {2, Step::EndOfFrame},
                                        {3, Step::EndOfFrame},
                                        {4, Step::Frame},
                                        {5, Step::Frame}}));
}

// Starts an AwaitOnce routine from inside the frame step or the end step of frame 1.
Routine StartFromStep(Step step, const Object& owner, Wait wait, float seconds, std::optional<Mark>& resumed) {
    if (step == Step::Frame) {
        co_await NextFrame{};
    } else {
        co_await EndOfFrame{};
    }
    // The new routine is started on its own, not awaited, so this one ends at once and the wait
    // under test begins inside the step that resumed it.
    StartRoutine(owner, AwaitOnce(wait, seconds, resumed));
}

struct StartedCase {
    const char* name;
    Step startedIn;  // every case starts in frame 1
    Wait wait;
    float seconds;
    Mark expected;
};

TEST_F(RoutineTest, WaitBegunDuringAnyStepResumesNoEarlierThanItsNextTurn) {
    const StartedCase cases[] = {
        {"update, next frame", Step::Update, Wait::NextFrame, 0.0f, {2, Step::Frame}},
        {"update, end of frame", Step::Update, Wait::EndOfFrame, 0.0f, {1, Step::EndOfFrame}},
        {"update, zero seconds", Step::Update, Wait::Seconds, 0.0f, {2, Step::Frame}},
        // The time of the frame the wait began in had passed before it began.
        {"update, two frames of seconds", Step::Update, Wait::Seconds, 2.0f / 60.0f, {3, Step::Frame}},
        {"update, two frames realtime", Step::Update, Wait::Realtime, 2.0f / 60.0f, {3, Step::Frame}},
        {"frame step, next frame", Step::Frame, Wait::NextFrame, 0.0f, {2, Step::Frame}},
        {"frame step, end of frame", Step::Frame, Wait::EndOfFrame, 0.0f, {1, Step::EndOfFrame}},
        {"frame step, zero seconds", Step::Frame, Wait::Seconds, 0.0f, {2, Step::Frame}},
        {"frame step, one frame of seconds", Step::Frame, Wait::Seconds, 1.0f / 60.0f, {2, Step::Frame}},
        {"end step, end of frame", Step::EndOfFrame, Wait::EndOfFrame, 0.0f, {2, Step::EndOfFrame}},
        {"end step, next frame", Step::EndOfFrame, Wait::NextFrame, 0.0f, {2, Step::Frame}},
        {"end step, zero seconds realtime", Step::EndOfFrame, Wait::Realtime, 0.0f, {2, Step::Frame}},
    };
    for (const StartedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        RoutineScheduler::Clear();
        std::optional<Mark> resumed;
        if (c.startedIn == Step::Update) {
            // A routine can only wake in the steps it can await, so a start during update is made
            // by hand between the two halves of frame 1.
            BeginUpdate();
            StartRoutine(owner, AwaitOnce(c.wait, c.seconds, resumed));
            FinishFrame();
        } else {
            StartRoutine(owner, StartFromStep(c.startedIn, owner, c.wait, c.seconds, resumed));
            Frame();
        }
        // Frame 1 is already finished here. The latest mark in the table is in frame 3, so three
        // more frames cover every row with one to spare.
        Frames(3);
        EXPECT_EQ(resumed, c.expected);
        // A routine that failed to resume would still refer to this iteration's `resumed`, so it
        // is dropped while the optional exists.
        RoutineScheduler::Clear();
    }
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderWithinAStep) {
    struct Named {
        // The name is taken by value so that the coroutine owns it. A reference to the temporary
        // string made from "a" would dangle after the StartRoutine statement, while the loop keeps
        // using the name.
        static Routine Loop(std::string name, std::vector<std::string>& trace) {
            for (;;) {
                co_await NextFrame{};
                trace.push_back(name);
            }
        }
    };
    StartRoutine(owner, Named::Loop("a", trace));
    StartRoutine(owner, Named::Loop("b", trace));
    StartRoutine(owner, Named::Loop("c", trace));
    // The second frame shows that going back to waiting does not change the order of the routines.
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

}  // namespace
}  // namespace engine::testing
