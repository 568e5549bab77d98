// Sequences: placement of children, start values taken when reached, loops, restart, kill.
#include <cmath>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

// Builds sequences on a scene object, steps them by hand and compares the object, the handles and
// the callback journal with values worked out on paper. The usual path is to chain the children,
// advance with Run and then read the target. Children have to be added before the first step,
// because a sequence refuses them once it has started. Run steps by 1/64 s, which adds up exactly
// in binary, so checks can sit right on the end of a child or a delay. Parameterised suites repeat
// one scenario for each loop type and for both ways a sequence can end.
TEST_F(TweenTest, AppendJoinIntervalAndCallbackRunInTimelineOrder) {
    Transform& item = NewObject("item");
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear))
        .Join(Tweens::ScaleX(item, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(Tweens::MoveY(item, 1, 1).SetEase(Ease::Linear))
        .OnComplete(Note("complete"));
    // 1 s for the move, 0.5 s for the interval and 1 s for the last move; the joined scale runs
    // inside the first second and adds nothing.
    EXPECT_EQ(sequence.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "children are not counted on their own";

    Run(0.25f);
    ExpectNear(item.GetPosition(), {0.25f, 0, 0});
    EXPECT_NEAR(item.GetLocalScale().x, 1.5f, 1e-4f) << "joined: starts with the appended tween";
    // Now at 1.375 s, inside the interval that lasts from 1 s to 1.5 s.
    Run(1.125f);
    ExpectNear(item.GetPosition(), {1, 0, 0});
    EXPECT_EQ(item.GetLocalScale().x, 2.0f);
    EXPECT_TRUE(journal.empty()) << "the callback sits after the interval";
    // At 1.625 s the callback at 1.5 s has run and the y move is 0.125 s into its second.
    Run(0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"callback"});
    EXPECT_NEAR(item.GetPosition().y, 0.125f, 1e-4f);
    Run(1.0f);
    ExpectNear(item.GetPosition(), {1, 1, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
}

// Scale y from 1 up to 2 and back: the second child must start from 2, the value the first
// one leaves, not from the 1 it would have read when the sequence was built.
Sequence Breath(Transform& item, LoopType loopType) {
    return Tweens::NewSequence()
        .Append(Tweens::ScaleY(item, 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleY(item, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1, loopType);
}

TEST_F(TweenTest, ChildrenCaptureTheirStartWhenReachedAndLoopsReplayThem) {
    for (const LoopType loopType : {LoopType::Yoyo, LoopType::Restart}) {
        Transform& item = NewObject("item");
        Breath(item, loopType);
        // 48 steps of 1/16 s cover three passes of one second.
        for (int step = 1; step <= 3 * 16; ++step) {
            Tweens::Advance(1.0f / 16.0f);
            const float t = static_cast<float>(step) / 16.0f;
            // At 1.25 s inPass is 0.25 and the expected scale 1.5. A yoyo pass running backwards
            // stands at 0.75 of the timeline then, where the second child also gives 1.5.
            const float inPass = t - std::floor(t);
            // The same triangle whichever way a pass runs.
            const float expected = 1.0f + 2.0f * std::min(inPass, 1.0f - inPass);
            ASSERT_NEAR(item.GetLocalScale().y, expected, 1e-4f)
                << "at " << t << " s, loop type " << static_cast<int>(loopType);
        }
        // The sequence loops without end, so it has to be removed before the next loop type is
        // tried.
        Tweens::Clear();
    }
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    float atTwoAndAHalf;  // x half way through the second pass
    float atTheEnd;       // after three passes
};

// x goes 0 -> 1 in the first second and 1 -> 3 in the next.
const SequenceLoopCase kSequenceLoops[] = {
    {"Restart", LoopType::Restart, 0.5f, 3.0f},
    {"Yoyo", LoopType::Yoyo, 2.0f, 3.0f},
    {"Incremental", LoopType::Incremental, 3.5f, 9.0f},
};

class SequenceLoops : public TweenTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, SequenceLoopTypeDecidesEachNextPass) {
    Transform& item = NewObject("item");
    const Sequence sequence = Tweens::NewSequence()
                                  .Append(Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear))
                                  .Append(Tweens::MoveX(item, 3, 1).SetEase(Ease::Linear))
                                  .SetLoops(3, GetParam().type);
    // A pass lasts 2 s, so this stops 0.5 s into the second one. Restart has x at 0.5 again, Yoyo
    // has come back from 3 to 2, and Incremental adds the 3 units of the first pass to 0.5.
    Run(2.5f);
    EXPECT_NEAR(item.GetPosition().x, GetParam().atTwoAndAHalf, 1e-4f);
    // 6 s in all is exactly three passes: an odd yoyo count ends at 3, and Incremental ends at 3 *
    // 3 = 9.
    Run(3.5f);
    EXPECT_EQ(item.GetPosition().x, GetParam().atTheEnd);
    EXPECT_FALSE(sequence.IsActive());
}

INSTANTIATE_TEST_SUITE_P(EveryLoopType, SequenceLoops, ::testing::ValuesIn(kSequenceLoops), CaseName{});

// Both children are linear, so the bend in the course comes from the ease of the sequence alone.
TEST_F(TweenTest, SequenceEaseShapesTheWholeTimeline) {
    Transform& item = NewObject("item");
    Tweens::NewSequence()
        .Append(Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(item, 2, 1).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Run(1.0f);
    // Half the time is a quarter of the timeline.
    EXPECT_NEAR(item.GetPosition().x, 0.5f, 1e-4f);
    Run(1.0f);
    EXPECT_EQ(item.GetPosition().x, 2.0f);
}

TEST_F(TweenTest, RestartedSequenceRewindsToCapturedStartsAndWaitsItsDelay) {
    Transform& crowd = NewObject("crowd");
    Sequence bounce = Tweens::NewSequence()
                          .Append(Tweens::LocalMoveY(crowd, 1, 0.5f).SetEase(Ease::Linear))
                          .Join(Tweens::ScaleY(crowd, 0.5f, 0.5f).SetEase(Ease::Linear))
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetDelay(0.25f);
    // The delay takes 0.25 s, which leaves 0.25 s of a 0.5 s pass: half way.
    Run(0.5f);
    EXPECT_NEAR(crowd.GetLocalPosition().y, 0.5f, 1e-4f);
    crowd.SetLocalScale({3, 3, 3});  // someone else changes the scale meanwhile

    // The rewind is written during the call itself, since no step runs before the next two checks.
    bounce.Restart();
    EXPECT_EQ(crowd.GetLocalPosition().y, 0.0f);
    EXPECT_EQ(crowd.GetLocalScale().y, 1.0f) << "the start captured when first reached";
    Run(0.25f);
    EXPECT_EQ(crowd.GetLocalPosition().y, 0.0f) << "waiting out its delay again";
    // Half way again: the scale goes from 1 to 0.5 and reads 0.75, untouched by the 3 set from
    // outside.
    Run(0.25f);
    EXPECT_NEAR(crowd.GetLocalPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(crowd.GetLocalScale().y, 0.75f, 1e-4f);
}

TEST_F(TweenTest, KilledSequenceRunsChildrenOnKillThenItsOwnAndNeverCompletes) {
    Transform& crowd = NewObject("crowd");
    const Vector3 original = crowd.GetLocalScale();
    Sequence idle = Tweens::NewSequence();
    idle.Append(Tweens::ScaleY(crowd, 2, 0.5f).OnKill(Note("child")).OnComplete(Note("child complete")))
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete(Note("complete"))
        .OnKill([this, &crowd, original] {
            journal.push_back("sequence");
            // A kill leaves the target wherever it was, so the callback puts the scale back
            // itself.
            crowd.SetLocalScale(original);
        });
    // The first pass ends at 0.5 s and completes the child once; at 0.75 s the yoyo is on its way
    // back, with the scale still off its start.
    Run(0.75f);
    EXPECT_EQ(journal, std::vector<std::string>{"child complete"});
    EXPECT_NE(crowd.GetLocalScale().y, original.y);

    // The callbacks run inside Kill, the child's before the sequence's, so the restored scale is
    // the last write.
    idle.Kill();
    EXPECT_EQ(journal, (std::vector<std::string>{"child complete", "child", "sequence"}));
    EXPECT_EQ(crowd.GetLocalScale(), original);
    Run(1.0f);
    EXPECT_EQ(crowd.GetLocalScale(), original);
    EXPECT_FALSE(idle.IsActive());
}

// Callbacks that start many sequences while a sequence ends (completing or killed): the pool
// grows and its records move, and the ending goes on with the records where they are now.
struct EndingCase {
    std::string name;
    bool killed;  // ended by Kill() before its end, else by reaching its end
    // The words expected in the journal, in the order the callbacks have to run.
    std::vector<std::string> journal;
};

class SequenceEndingGrowsThePool : public TweenTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    // Enough new sequences that the pool's storage has to move.
    static constexpr int kSpawned = 256;

    // Keeps a reference to the item, which therefore has to outlive the tween that holds the
    // callback.
    TweenCallback NoteAndSpawn(std::string word, Transform& item) {
        return [this, word = std::move(word), &item] {
            journal.push_back(word);
            for (int i = 0; i < kSpawned; ++i) Tweens::NewSequence().Append(Tweens::ScaleX(item, 2, 1));
        };
    }
};

TEST_P(SequenceEndingGrowsThePool, ChildrenAndTheSequenceEndOnce) {
    Transform& item = NewObject("item");
    Transform& spawnTarget = NewObject("spawned");
    Sequence sequence = Tweens::NewSequence()
                            .Append(Tweens::MoveX(item, 1, 0.5f).OnKill(NoteAndSpawn("first child", spawnTarget)))
                            .Join(Tweens::MoveY(item, 1, 0.5f).OnKill(Note("second child")))
                            .OnComplete(NoteAndSpawn("complete", spawnTarget))
                            .OnKill(Note("sequence"));
    // Half way through the 0.5 s sequence, so Kill finds it running and the other case completes
    // in the next Run.
    Run(0.25f);
    if (GetParam().killed) sequence.Kill();
    Run(0.25f);

    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_FALSE(sequence.IsActive());
    // A completed sequence runs both spawning callbacks, \"complete\" and \"first child\", for 512
    // new sequences; a killed one skips \"complete\" and leaves 256. Each lasts 1 s, so they are
    // still running here.
    const int spawnCallbacks = GetParam().killed ? 1 : 2;
    EXPECT_EQ(Tweens::ActiveCount(), spawnCallbacks * kSpawned) << "only the spawned sequences are left";
    Run(1.0f);
    EXPECT_EQ(journal, GetParam().journal) << "nothing ends twice";
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, SequenceEndingGrowsThePool,
    ::testing::Values(EndingCase{"Completed", false, {"complete", "first child", "second child", "sequence"}},
                      EndingCase{"Killed", true, {"first child", "second child", "sequence"}}),
    CaseName());

TEST_F(TweenTest, OnlyTweensThatHaveNotStartedJoinASequenceThatHasNotStarted) {
    Transform& item = NewObject("item");
    const Tween running = Tweens::MoveX(item, 5, 1).SetEase(Ease::Linear);
    Run(0.25f);
    // The 5 s interval keeps the sequence running to the end of the test, so the later refusal is
    // due to its having started, not ended.
    Sequence sequence = Tweens::NewSequence().AppendInterval(5).Append(running);
    EXPECT_TRUE(LogContains("has not started yet"));
    Run(0.25f);
    EXPECT_NEAR(item.GetPosition().x, 2.5f, 1e-4f) << "the refused tween runs on alone";

    // The last Run has started the sequence, so even a fresh tween comes too late and plays on its
    // own.
    const Tween late = Tweens::ScaleX(item, 4, 1);
    sequence.Append(late);
    EXPECT_TRUE(LogContains("before the sequence starts"));
    Run(1.0f);
    EXPECT_EQ(item.GetLocalScale().x, 4.0f);
}

TEST_F(TweenTest, ChildHandleCannotStopItsSequence) {
    Transform& item = NewObject("item");
    Tween child = Tweens::MoveX(item, 1, 1).SetEase(Ease::Linear);
    const Sequence sequence = Tweens::NewSequence().Append(child);
    // Neither call has an effect on a tween that belongs to a sequence: it keeps playing and
    // reaches x 0.5 at half time.
    child.Kill();
    child.Pause();
    Run(0.5f);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_NEAR(item.GetPosition().x, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_FALSE(child.IsActive()) << "it ends with its sequence";
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace engine::testing
