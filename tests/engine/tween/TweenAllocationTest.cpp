// Counts every allocation of this test program, to show that once the pools are warm,
// starting and running tweens allocates nothing.
#include <vector>

#include "TweenFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

// A round of what a busy frame of the game starts: plain tweens with and without small
// callbacks, loops and delays, and sequences of a few children.
void StartRound(const std::vector<Transform*>& objects, int& completions) {
    for (Transform* t : objects) {
        Tweens::Move(*t, {1, 2, 3}, 0.25f).OnComplete([&completions] { ++completions; });
        Tweens::ScaleY(*t, 2, 0.125f).SetLoops(2, LoopType::Yoyo).SetDelay(0.0625f);
        Tweens::NewSequence()
            .Append(Tweens::LocalMoveY(*t, 1, 0.125f))
            .Join(Tweens::ScaleX(*t, 2, 0.125f))
            .AppendInterval(0.0625f)
            .Append(Tweens::Rotate(*t, {0, 90, 0}, 0.125f))
            .OnKill([t] { t->SetLocalScale(Vector3::One()); });
    }
}

TEST_F(TweenTest, StartingAndRunningTweensAfterWarmUpAllocatesNothing) {
    std::vector<Transform*> objects;
    objects.reserve(200);
    for (int i = 0; i < 200; ++i) objects.push_back(&NewObject("item"));
    int completions = 0;
    StartRound(objects, completions);
    Run(0.5f);  // every tween of the round has ended and its slot is free again
    ASSERT_EQ(Tweens::ActiveCount(), 0);

    const long before = chibi_testing::AllocationCount();
    StartRound(objects, completions);
    Run(0.5f);
    StartRound(objects, completions);
    Run(0.5f);
    const long allocations = chibi_testing::AllocationCount() - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(completions, 3 * 200);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ALongListThatLosesAndGainsTweensEveryFrameSettlesWithoutAllocating) {
    // A crowd held at its size: hundreds of long moves, one of them killed and one started
    // every frame. Ended slots are freed in batches, and once those batches come round the
    // pool and the list stop growing.
    std::vector<Transform*> objects;
    objects.reserve(800);
    for (int i = 0; i < 800; ++i) objects.push_back(&NewObject("runner"));
    std::vector<Tween> moves;
    moves.reserve(objects.size());
    for (Transform* t : objects) moves.push_back(Tweens::LocalMove(*t, {0, 0, 9}, 100.0f));
    size_t next = 0;
    const auto churn = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            moves[next].Kill();
            moves[next] = Tweens::LocalMove(*objects[next], {0, 0, 9}, 100.0f);
            next = (next + 1) % moves.size();
            Tweens::Advance(1.0f / 60.0f);
        }
    };
    churn(600);
    const long before = chibi_testing::AllocationCount();
    churn(600);
    EXPECT_EQ(chibi_testing::AllocationCount() - before, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 800);
}

}  // namespace
}  // namespace engine::testing
