/*
 * Checks the crowd's idle breath and running bounce by driving one tweener frame by frame. The
 * first frame starts the breath, starting a run replaces it with the bounce, and stopping must
 * restore position and scale.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/crowd/ChibiTweener.h"
#include "tests/support/EngineTest.h"

namespace {

class ChibiTweenerTest : public testing_support::EngineTest {
protected:
    game::ChibiTweener& MakeCrowd() {
        engine::GameObject& crowd = engine::GameObject::Create("Crowd");
        // The resting height is not zero, so a stop that merely reset y to 0 would be noticed.
        crowd.GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto& tweener = crowd.AddComponent<game::ChibiTweener>();
        tweener.squashScale = 0.8f;
        tweener.bounceHeight = 0.3f;
        tweener.animationDuration = 0.2f;
        return tweener;
    }
};

TEST_F(ChibiTweenerTest, IdleBreathStartsOnTheFirstFrame) {
    game::ChibiTweener& tweener = MakeCrowd();
    Frames(1);
    EXPECT_TRUE(tweener.idleSequence.IsActive());
    EXPECT_FALSE(tweener.runningSequence.IsActive());
}

TEST_F(ChibiTweenerTest, StartingARunTwiceRestartsTheSameBounce) {
    game::ChibiTweener& tweener = MakeCrowd();
    Frames(1);
    tweener.StartRunningAnimation();
    const engine::Sequence first = tweener.runningSequence;
    // Counted after the first start: a second start that added a sequence without ending the old
    // one would raise this number.
    const int active = engine::Tweens::ActiveCount();
    Frames(5);
    tweener.StartRunningAnimation();
    EXPECT_EQ(tweener.runningSequence, first);
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(engine::Tweens::ActiveCount(), active);
    EXPECT_FALSE(tweener.idleSequence.IsActive());
}

TEST_F(ChibiTweenerTest, StoppingMidHopPutsTheCrowdBack) {
    game::ChibiTweener& tweener = MakeCrowd();
    Frames(1);
    tweener.StartRunningAnimation();
    // Nine frames are 0.15 s. The check below makes sure the crowd is off its resting 0.5, so that
    // stopping has something to undo.
    Frames(9);  // mid-hop
    engine::Transform& t = tweener.GetTransform();
    ASSERT_GT(t.GetLocalPosition().y, 0.55f);
    tweener.StopAllTween();
    EXPECT_FLOAT_EQ(t.GetLocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(t.GetLocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 1.0f);
}

}  // namespace
