// Operations by target, destroyed targets, Clear, and callbacks that change the tweens
// while they are being advanced.
#include <memory>

#include "TweenFixture.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, PauseAndPlayByTargetReachEveryTweenAndSequenceOfIt) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tweens::MoveX(a, 1, 1).SetEase(Ease::Linear);
    Tweens::NewSequence().Append(Tweens::ScaleX(a, 2, 1).SetEase(Ease::Linear));
    Tweens::MoveX(b, 1, 1).SetEase(Ease::Linear);
    Run(0.25f);

    // The count is two because the sequence counts once and its child is not counted apart. The
    // sequence was given no target of its own and is reached through the child it holds.
    EXPECT_EQ(Tweens::Pause(a), 2);
    Run(0.25f);
    EXPECT_NEAR(a.GetPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(a.GetLocalScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(b.GetPosition().x, 0.5f, 1e-4f);

    EXPECT_EQ(Tweens::Play(a), 2);
    // Both go on from where they were paused: 0.25 s before and 0.25 s now make half of their
    // second.
    Run(0.25f);
    EXPECT_NEAR(a.GetPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(a.GetLocalScale().x, 1.5f, 1e-4f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensAndCanCompleteThem) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tweens::MoveX(a, 1, 1).OnComplete(Note("a move")).OnKill(Note("a move killed"));
    Tweens::Jump(a, {0, 0, 5}, 1, 1, 1).OnComplete(Note("a jump"));
    Tweens::ScaleX(a, 3, 1).SetLoops(-1).OnComplete(Note("a endless"));
    const Tween other = Tweens::MoveX(b, 1, 1);
    Run(0.25f);

    // The jump is a sequence and counts as one, beside the move and the endless scale. A plain
    // kill runs OnKill but not OnComplete.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_EQ(journal, std::vector<std::string>{"a move killed"});
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    // Emptied so that the second half sees only what completing on kill records.
    journal.clear();
    Tweens::MoveX(a, 7, 1).OnComplete(Note("a move"));
    Tweens::Jump(a, {0, 0, 5}, 1, 1, 1).OnComplete(Note("a jump"));
    Tweens::ScaleX(a, 3, 1).SetLoops(-1).OnComplete(Note("a endless"));
    Run(0.25f);
    // Completing writes end values in the order the tweens were made: the move puts x at 7, then
    // the jump writes its whole end position and brings x back to 0. In the other order x would
    // stay at 7.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    // Jumped to their ends; the endless one finished its loop and does not complete.
    EXPECT_EQ(a.GetPosition(), (Vector3{0, 0, 5}));
    EXPECT_EQ(a.GetLocalScale().x, 3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a move", "a jump"}));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCompletionBeforeTouchingIt) {
    // Static, so that the setter below can reach them without a capture, and therefore set again
    // on each run, since statics keep their values when the test is repeated in one process.
    static int writesAfterDestroy;
    static bool destroyed;
    writesAfterDestroy = 0;
    destroyed = false;
    auto dial = std::make_unique<Dial>();
    const FloatSetter set = [](Object& o, float v) {
        if (destroyed) ++writesAfterDestroy;
        static_cast<Dial&>(o).value = v;
    };
    Tweens::FloatProperty(*dial, Dial::GetValue, set, 1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Transform& runner = NewObject("runner");
    Tweens::Jump(runner, {0, 0, 3}, 1, 1, 1).OnComplete(Note("jump complete")).OnKill(Note("jump kill"));
    Run(0.25f);

    // The flag goes up only once the Dial is gone, so a later call of the setter is counted as a
    // write to a dead object.
    dial.reset();
    destroyed = true;
    // The object goes away at the end of the frame, so EndOfFrame has to run before the tweens are
    // advanced again.
    SceneManager::Destroy(runner.GetGameObject());
    SceneManager::EndOfFrame();
    // Together with the first 0.25 s this is longer than both tweens, so either would have
    // completed had it lived on.
    Run(1.0f);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill", "jump kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A paused tween does not move forward, so it must not depend on its own progress to notice that
// its target is gone. The three cases are a paused tween, one paused with a delay still ahead of
// it, and a paused sequence with an explicit target.
TEST_F(TweenTest, PausedTweensAndSequencesEndWithTheirTarget) {
    Transform& runner = NewObject("runner");
    Tweens::Move(runner, {0, 0, 3}, 1).OnKill(Note("move kill")).Pause();
    Tweens::ScaleY(runner, 2, 1).SetDelay(0.5f).OnKill(Note("waiting kill")).Pause();
    Tweens::NewSequence().Append(Tweens::ScaleX(runner, 2, 1)).SetTarget(runner).OnKill(Note("sequence kill")).Pause();
    Run(0.25f);
    EXPECT_TRUE(journal.empty());

    SceneManager::Destroy(runner.GetGameObject());
    SceneManager::EndOfFrame();
    Run(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"move kill", "waiting kill", "sequence kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ClearDiscardsEverythingWithoutCallbacksAndOldHandlesStayInert) {
    Transform& item = NewObject("item");
    const Tween old = Tweens::MoveX(item, 1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    const Sequence oldSequence = Tweens::NewSequence().Append(Tweens::ScaleX(item, 2, 1)).OnKill(Note("kill"));
    Run(0.25f);

    Tweens::Clear();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(journal.empty());

    // The pools start again from their first slots; the old handles must not reach the new
    // tweens living there.
    const Tween fresh = Tweens::MoveX(item, 5, 1).SetEase(Ease::Linear);
    const Sequence freshSequence = Tweens::NewSequence().Append(Tweens::ScaleX(item, 3, 1));
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(oldSequence.IsActive());
    // The handles are const, so Kill is called on temporary copies, which refer to the same
    // discarded tweens.
    Tween(old).Kill();
    Sequence(oldSequence).Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(freshSequence.IsActive());
    Run(1.0f);
    // Reaching 5 shows that the old handle's kill did not hit the new tween, even if both used the
    // same slot.
    EXPECT_EQ(item.GetPosition().x, 5.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, CallbacksMayCreateKillAndRestartTweensWhileTheyAreAdvanced) {
    Transform& item = NewObject("item");
    Transform& other = NewObject("other");
    Transform& spawned = NewObject("spawned");
    int replays = 0;
    Tween victim;
    Tween self = Tweens::MoveX(item, 1, 0.25f).SetEase(Ease::Linear);
    // Set in a statement of its own because the callback uses self, which has to exist first. It
    // captures locals by reference, so they have to outlive the tween.
    self.OnComplete([&] {
        ++replays;
        victim.Kill();
        Tweens::MoveX(spawned, 1, 1).SetEase(Ease::Linear);
        if (replays < 3) self.Restart();
    });
    // Made after `self`, so it comes later in the same step that kills it.
    victim = Tweens::MoveX(other, 1, 1).SetEase(Ease::Linear);

    // The move ends on step 16, and its callback kills the victim before the victim's turn in that
    // step. The victim has therefore made 15 steps and stands at 15 / 64, about 0.234.
    Run(0.25f);
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_NEAR(other.GetPosition().x, 0.25f - 1.0f / 64.0f, 1e-4f) << "the kill takes effect at once";
    EXPECT_EQ(spawned.GetPosition().x, 0.0f) << "a tween made in a callback starts at the next step";
    EXPECT_TRUE(self.IsActive()) << "restarted from its own OnComplete";
    // The restarted move and the one made in the callback.
    EXPECT_EQ(Tweens::ActiveCount(), 2);

    // The replays end 0.25 s and 0.5 s into this run. The third call does not restart, so the move
    // finally ends.
    Run(1.0f);
    EXPECT_EQ(replays, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(item.GetPosition().x, 1.0f);
}

TEST_F(TweenTest, ClearFromASequenceCallbackEndsTheStepSafely) {
    Transform& item = NewObject("item");
    Transform& next = NewObject("next");
    float scaleAtClear = 0.0f;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(item, 1, 0.25f))
        .AppendCallback([this, &next, &item, &scaleAtClear] {
            journal.push_back("clear");
            // Read before Clear as the reference for later, which was made after the sequence and
            // so has not had its turn in this step.
            scaleAtClear = item.GetLocalScale().x;
            Tweens::Clear();
            // The captured next is used after Clear has discarded the sequence this callback
            // belongs to, so the callback has to stay alive until it returns.
            Tweens::MoveY(next, 1, 0.5f);  // what a reloading scene would start again
        })
        .Append(Tweens::MoveX(item, 5, 0.25f))
        .OnKill(Note("kill"));
    const Tween later = Tweens::ScaleX(item, 2, 1);
    Run(0.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"clear"});
    EXPECT_FALSE(later.IsActive());
    // Exactly 1, because the append that would carry on to 5 is discarded before it starts.
    EXPECT_EQ(item.GetPosition().x, 1.0f);
    EXPECT_EQ(item.GetLocalScale().x, scaleAtClear) << "discarded in the step that cleared";
    // The one left is the move made after Clear inside the callback, which shows that Clear drops
    // what existed when it was called and not what follows.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Run(1.0f);
    EXPECT_EQ(next.GetPosition().y, 1.0f);
}

TEST_F(TweenTest, ClearFromAKillCallbackOutsideTheStepIsSafe) {
    Transform& item = NewObject("item");
    Sequence sequence = Tweens::NewSequence()
                            .Append(Tweens::MoveX(item, 1, 1).OnKill([] { Tweens::Clear(); }))
                            .Join(Tweens::ScaleX(item, 2, 1).OnKill(Note("second child")))
                            .OnKill(Note("sequence"));
    // This tween and the next are still alive when the sequence's first child clears, so they go
    // without a callback and are not counted by Kill.
    Tweens::MoveY(item, 1, 1).OnKill([] { Tweens::Clear(); });
    Tweens::ScaleY(item, 2, 1);
    Run(0.25f);

    // The first child's OnKill clears: what is still alive then is discarded silently; the
    // sequence, already being killed, still runs its own OnKill.
    EXPECT_EQ(Tweens::Kill(item), 1);
    EXPECT_EQ(journal, std::vector<std::string>{"sequence"});
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // A tween made afterwards has to run to its end as usual, which shows that the pools still
    // work after being cleared in the middle of a kill.
    const Tween after = Tweens::LocalMoveY(item, 3, 0.5f);
    Run(1.0f);
    EXPECT_FALSE(after.IsActive());
    EXPECT_EQ(item.GetLocalPosition().y, 3.0f);
}

}  // namespace
}  // namespace engine::testing
