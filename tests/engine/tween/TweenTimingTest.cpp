// Loops, delays, relative and speed-based tweens, callbacks, restart and time scale.
#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace engine::testing {
namespace {

// Checks when tweens start, loop, end and call back, by stepping them a known time and comparing
// the target with the value worked out for that moment. Most tests use linear tweens and Run's
// exact binary steps, so the expected values are plain fractions of the course. Callbacks write to
// the fixture's journal, which shows both their order and that they ran once. Two tests instead
// run pairs of tweens side by side and demand equal positions after every step. The last one goes
// through the engine's frame loop, where the time scale counts.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float justAfterFirstLoop;  // x a sixteenth of a second into the second loop
    float atTheEnd;
};

// x goes from 1 to 3 in one second, linearly.
const LoopCase kLoops[] = {
    {"RestartJumpsBack", 2, LoopType::Restart, 1.125f, 3.0f},
    {"YoyoEvenCountReturnsToStart", 2, LoopType::Yoyo, 2.875f, 1.0f},
    {"YoyoOddCountEndsAtEnd", 3, LoopType::Yoyo, 2.875f, 3.0f},
    {"IncrementalAddsTheChangeEachLoop", 3, LoopType::Incremental, 3.125f, 7.0f},
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LoopTypeDecidesTheNextLoopAndTheEnd) {
    const LoopCase& loop = GetParam();
    Transform& item = NewObject("item", {1, 0, 0});
    Tween tween = Tweens::MoveX(item, 3, 1).SetEase(Ease::Linear).SetLoops(loop.loops, loop.type);
    // Set once for the whole tween: the journal has to hold a single entry however many loops were
    // run.
    tween.OnComplete(Note("complete"));

    // x covers 2 units a second, so 1/16 s is worth 0.125: Restart is at 1 + 0.125, Yoyo at 3 -
    // 0.125 and Incremental at 3 + 0.125.
    Run(1.0f + 1.0f / 16.0f);
    EXPECT_NEAR(item.GetPosition().x, loop.justAfterFirstLoop, 1e-4f);
    // Ends 1/16 s after the last loop. Three incremental loops of 2 units bring x from 1 to 7.
    Run(static_cast<float>(loop.loops) - 1.0f);
    EXPECT_EQ(item.GetPosition().x, loop.atTheEnd);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, std::vector<std::string>{"complete"});
}

INSTANTIATE_TEST_SUITE_P(EveryLoopType, TweenLoops, ::testing::ValuesIn(kLoops), CaseName{});

TEST_F(TweenTest, EndlessLoopNeverCompletesAndKillRunsOnlyOnKill) {
    Transform& item = NewObject("item");
    Tween tween = Tweens::ScaleX(item, 2, 0.5f).SetLoops(-1, LoopType::Yoyo);
    tween.OnComplete(Note("complete")).OnKill(Note("kill"));

    // Two hundred loops of half a second, none of which may count as completion.
    Run(100.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(journal.empty());
    const float where = item.GetLocalScale().x;
    tween.Kill();
    // The second kill finds an ended tween, so OnKill is not run again.
    tween.Kill();
    Run(1.0f);
    EXPECT_EQ(item.GetLocalScale().x, where) << "a kill stops the tween where it is";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, EndRunsOnCompleteThenOnKillOnceAndLeavesAnInertHandle) {
    Transform& item = NewObject("item");
    Tween tween = Tweens::MoveX(item, 5, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));

    // Every call on the ended tween's handle does nothing.
    tween.Restart();
    // The setters can still be chained on the ended handle, but the new callback never reaches the
    // journal.
    tween.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("late"));
    tween.Kill();
    Run(1.0f);
    EXPECT_EQ(item.GetPosition().x, 5.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheCaptureOfTheStartValue) {
    Transform& item = NewObject("item");
    Tweens::MoveX(item, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(item.GetPosition().x, 0.0f);
    item.SetPosition({2, 0, 0});  // moved by someone else before the tween starts
    // The first 0.25 s uses up the delay and the rest is half the move. From the captured 2
    // towards 10 that is 6; a start read at creation would have given 5.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(item.GetPosition().x, 6.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(item.GetPosition().x, 10.0f);
}

TEST_F(TweenTest, RelativeTweenEndsAtItsStartPlusTheGivenChange) {
    Transform& item = NewObject("item", {0, 1, 0});
    Dial dial;
    dial.value = 4;
    // SetRelative turns the end value into a change: 1 + 3 = 4 here, and 4 - 1 = 3 for the dial.
    Tweens::LocalMoveY(item, 3, 0.5f).SetRelative();
    Tweens::FloatProperty(dial, Dial::GetValue, Dial::SetValue, -1, 0.5f).SetRelative();
    Run(1.0f);
    EXPECT_EQ(item.GetLocalPosition().y, 4.0f);
    EXPECT_EQ(dial.value, 3.0f);
}

// A tween whose number after the end value is a speed instead of a duration, with the time it
// should take.
struct SpeedCase {
    const char* name;
    Tween (*start)(Transform&);
    float seconds;  // the distance at that speed
};

const SpeedCase kSpeeds[] = {
    // 10 units at 5 per second.
    {"Position",
     [](Transform& t) {
         // The distance is that of the straight line, the root of 36 + 64, so 10 units at 5 take 2
         // s. Read as a duration, the 5 would keep the tween running far longer.
         return Tweens::Move(t, {6, 0, 8}, 5).SetSpeedBased();
     },
     2.0f},
    // A full turn at 180 degrees per second.
    {"FullTurn",
     [](Transform& t) {
         return Tweens::Rotate(t, {0, 0, 360}, 180, RotateMode::FastBeyond360).SetSpeedBased();
     },
     2.0f},
    // A quarter turn the short way at 45 degrees per second.
    {"ShortTurn",
     [](Transform& t) {
         return Tweens::Rotate(t, {0, 90, 0}, 45).SetSpeedBased();
     },
     2.0f},
};

class TweenSpeeds : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TweenSpeeds, SpeedBasedTweenTakesDistanceOverSpeed) {
    Transform& item = NewObject("item");
    const Tween tween = GetParam().start(item);
    // The tween must still run at 1.875 s and be over at 2.125 s, which pins its length to an
    // eighth of a second either side.
    Run(GetParam().seconds - 0.125f);
    EXPECT_TRUE(tween.IsActive());
    Run(0.25f);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Distances, TweenSpeeds, ::testing::ValuesIn(kSpeeds), CaseName{});

TEST_F(TweenTest, RestartRewindsToTheCapturedStartAndReplaysWithItsDelay) {
    Transform& item = NewObject("item");
    Tween tween = Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete(Note("complete"));
    Run(0.75f);
    EXPECT_NEAR(item.GetPosition().x, 0.5f, 1e-4f);
    // Paused first, so that the restart has to set it playing again as well as rewind it.
    tween.Pause();
    tween.Restart();
    EXPECT_EQ(item.GetPosition().x, 0.0f) << "rewound at once";
    EXPECT_TRUE(tween.IsPlaying()) << "a restart plays a paused tween";

    Run(0.25f);
    EXPECT_EQ(item.GetPosition().x, 0.0f) << "waiting out its delay again";
    Run(0.5f);
    EXPECT_NEAR(item.GetPosition().x, 0.5f, 1e-4f);
    // Exactly 1.25 s since the restart, the delay plus the full move. The cut-off first run never
    // completed, so the journal holds one entry.
    Run(0.5f);
    EXPECT_EQ(item.GetPosition().x, 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, ChangedEndValueRunsAFreshCourseFromWhereTheTargetIsInItsOwnPlace) {
    Transform& item = NewObject("item");
    Tween first =
        Tweens::LocalMove(item, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete(Note("complete"));
    Run(0.75f);
    EXPECT_NEAR(item.GetLocalPosition().x, 2.0f, 1e-4f);
    first.Pause();
    // Accepted even while paused. The new course starts at the present (2, 0, 0), not at the start
    // captured by the old one, so only z has a way to go.
    EXPECT_TRUE(first.ChangeEndValue({2, 0, 8}));
    EXPECT_TRUE(first.IsPlaying()) << "a new course plays";
    Run(0.25f);
    EXPECT_NEAR(item.GetLocalPosition().x, 2.0f, 1e-4f) << "waiting out its delay again";
    Run(0.5f);
    EXPECT_NEAR(item.GetLocalPosition().z, 4.0f, 1e-4f) << "half way from where it stood";
    Run(0.5f);
    EXPECT_EQ(item.GetLocalPosition(), (Vector3{2, 0, 8}));
    EXPECT_EQ(journal, std::vector<std::string>{"complete"});
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first.ChangeEndValue({0, 0, 0})) << "a finished tween stays finished";

    // A later tween on the same value still writes after a turned one, as it did before.
    Tween early = Tweens::LocalMove(item, {2, 0, 8}, 1).SetEase(Ease::Linear);  // holds still
    // Created second and therefore stepped after the early one, so its value is the one left on
    // the item each step.
    Tweens::LocalMove(item, {2, 0, 9}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(early.ChangeEndValue({-6, 0, 0}));
    // The turned tween alone would have brought x from 2 to 0 by now. The later move is three
    // quarters through, so x stays 2 and z is 8.75.
    Run(0.25f);
    EXPECT_NEAR(item.GetLocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(item.GetLocalPosition().z, 8.75f, 1e-4f);
}

TEST_F(TweenTest, PlainLocalMoveTakesTheSameCourseAsAnyOtherMove) {
    // A local move of one loop without delay (a crowd's layout move) is stepped on a short
    // path of its own; a world move of a root object goes the general way. Both must agree
    // at every step: through a turn towards a new end, a restart and the end.
    Transform& plain = NewObject("plain", {1, 2, 3});
    Transform& general = NewObject("general", {1, 2, 3});
    // Half a second is 30 steps of 1/60 s. The 40 steps left from the restart at step 20 are
    // enough to reach the end.
    Tween a = Tweens::LocalMove(plain, {5, 0, -2}, 0.5f).SetEase(Ease::OutBack).OnComplete(Note("plain"));
    Tween b = Tweens::Move(general, {5, 0, -2}, 0.5f).SetEase(Ease::OutBack).OnComplete(Note("general"));
    for (int step = 0; step < 60; ++step) {
        if (step == 10) {
            // Both are turned before the same step, so each starts its new course from the same
            // position.
            EXPECT_TRUE(a.ChangeEndValue({-3, 1, 4}));
            EXPECT_TRUE(b.ChangeEndValue({-3, 1, 4}));
        }
        if (step == 20) {
            a.Restart();
            b.Restart();
            // Moved before the replay: a restart keeps the start it captured.
            plain.SetLocalPosition({9, 9, 9});
            // The step that follows writes over this position, and the new course still begins at
            // the start captured after the turn.
            general.SetLocalPosition({9, 9, 9});
        }
        Tweens::Advance(1.0f / 60.0f);
        // Compared exactly and after every step, so even a rounding difference between the two
        // paths fails at the step where it appears.
        ASSERT_EQ(plain.GetLocalPosition(), general.GetLocalPosition()) << "step " << step;
    }
    EXPECT_EQ(plain.GetLocalPosition(), (Vector3{-3, 1, 4}));
    // Both end in the same step, in the order they were started.
    EXPECT_EQ(journal, (std::vector<std::string>{"plain", "general"}));
}

// A move of a whole position, world or local, is stepped inside its loops on a short path;
// the same tween on one axis goes the general way. Both must agree at every step, played
// forwards and backwards, across loop ends and under a moving parent.
TEST_F(TweenTest, MovesInsideTheirLoopsTakeTheSameCourseAsOneAxisMoves) {
    // The local flag picks local moves under the parent; otherwise both objects stay at the root
    // and the parent's moves do not touch them.
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        bool local;
    };
    const Case cases[] = {
        {"world yoyo", LoopType::Yoyo, 3, Ease::Linear, false},
        {"world endless yoyo", LoopType::Yoyo, -1, Ease::OutQuad, false},
        {"local restart", LoopType::Restart, 3, Ease::OutBack, true},
        {"local yoyo", LoopType::Yoyo, 2, Ease::InOutSine, true},
    };
    for (const Case& c : cases) {
        Transform& parent = NewObject("parent", {0, 0, 5});
        Transform& whole = NewObject("whole", {0, 1, 0});
        Transform& axis = NewObject("axis", {0, 1, 0});
        if (c.local) {
            whole.SetParent(&parent, false);
            axis.SetParent(&parent, false);
            // The end has the same x and z as the start, so only y changes and the one-axis move
            // below describes the same course.
            Tweens::LocalMove(whole, {0, 3, 0}, 0.75f).SetEase(c.ease).SetLoops(c.loops, c.type);
            Tweens::LocalMoveY(axis, 3, 0.75f).SetEase(c.ease).SetLoops(c.loops, c.type);
        } else {
            Tweens::Move(whole, {0, 3, 0}, 0.75f).SetEase(c.ease).SetLoops(c.loops, c.type);
            Tweens::MoveY(axis, 3, 0.75f).SetEase(c.ease).SetLoops(c.loops, c.type);
        }
        // 200 steps are about 3.3 s, past the end of the longest finite case at 2.25 s and into
        // the fifth loop of the endless one.
        for (int step = 0; step < 200; ++step) {
            // Moves the parent after steps 49, 99, 149 and 199 are reached, before the tweens
            // advance. A local move must not notice it.
            if (step % 50 == 49) parent.SetLocalPosition({0, 0, 5.0f - static_cast<float>(step) * 0.01f});
            Tweens::Advance(1.0f / 60.0f);
            ASSERT_EQ(whole.GetLocalPosition(), axis.GetLocalPosition()) << c.name << ", step " << step;
        }
        // The endless yoyo would otherwise go on running through the next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, OnlyPlayingMovesAndScalesOnTheirOwnCanChangeTheirEndValue) {
    Transform& item = NewObject("item");
    Sequence sequence = Tweens::NewSequence();
    Tween child = Tweens::Move(item, {1, 0, 0}, 1);
    // From here on the move belongs to the sequence, which is why its handle may not change the
    // end value.
    sequence.Append(child);
    Tween rotation = Tweens::Rotate(item, {0, 90, 0}, 1);
    Tween speedBased = Tweens::Scale(item, 3.0f, 2.0f).SetSpeedBased();
    Tween fromCallback;
    // A plain scale that could be changed at any other time, so its refusal below is due to the
    // step being under way.
    Tween inStep = Tweens::Scale(item, 2.0f, 1.0f);
    // Ends within the first Run and starts a new scale from inside a step; that one can be changed
    // later, once the step is over.
    Tweens::MoveX(item, 1, 0.1f).OnComplete([&] { fromCallback = Tweens::Scale(item, 5.0f, 1.0f); });
    Run(0.25f);
    Tweens::Move(item, {0, 1, 0}, 0.1f).OnComplete([&] { EXPECT_FALSE(inStep.ChangeEndValue({9, 9, 9})); });
    // The check inside the callback runs during this call; without it the refusal would never be
    // tested.
    Run(0.25f);
    // All three are still running at 0.5 s, so they are refused for what they are and not for
    // having ended.
    for (Tween tween : {child, rotation, speedBased}) EXPECT_FALSE(tween.ChangeEndValue({7, 7, 7}));
    EXPECT_TRUE(fromCallback.ChangeEndValue({1, 1, 1})) << "outside the step it may";
}

TEST_F(TweenTest, PausedTweenHoldsAndPlayResumes) {
    Transform& item = NewObject("item");
    Tween tween = Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear);
    Run(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Five times the length of the tween, so a pause that let any time through would show clearly.
    Run(5.0f);
    EXPECT_NEAR(item.GetPosition().x, 0.25f, 1e-4f);
    tween.Play();
    // The paused time does not count: the move goes on from 0.25 and reaches 0.5.
    Run(0.25f);
    EXPECT_NEAR(item.GetPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroHaltsTweensInTheFrameLoop) {
    Transform& item = NewObject("item");
    Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear);
    // The frame loop steps the tweens here instead of Run, so the time they get passes through the
    // time scale.
    Engine::Frames(15);
    const float where = item.GetPosition().x;
    EXPECT_GT(where, 0.2f);

    Time::SetTimeScale(0);
    // The position is compared exactly, since frames without scaled time must not move it at all.
    Engine::Frames(120);
    EXPECT_EQ(item.GetPosition().x, where);

    Time::SetTimeScale(1);
    // Together with the first 15 frames this is enough to finish the one-second move, which shows
    // that the halted tween was kept and resumed.
    Engine::Frames(60);
    EXPECT_EQ(item.GetPosition().x, 1.0f);
}

}  // namespace
}  // namespace engine::testing
