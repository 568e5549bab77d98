/*
 * Plays whole fights between the crowd and an enemy zone, frame by frame, and checks the counts,
 * road speed and run state they leave. Each test loads the zone, fills its enemies with Init, and,
 * where a fight is wanted, starts the run before adding runners. The road then brings the two
 * together, and the crowd's Attack flag and enemy pointer show whether the fight is still ahead,
 * going on or over.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/CrowdLimit.h"
#include "game/crowd/EnemyManager.h"
#include "tests/game/crowd/CrowdSceneFixture.h"

using engine::SceneManager;

namespace {

// The road carries an enemy zone 6 units ahead of the crowd; its enemy crowd is filled by
// the test, as the track generator would.
class FightTest : public testing_support::CrowdSceneFixture {
protected:
    void LoadZone() {
        LoadRoad(R"({"name": "Zone", "tag": "EnemyZone", "position": [0, 0, 6],
                     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 1]}],
                     "children": [{"name": "Enemies", "components": [
                         {"type": "EnemyManager", "enemyPrefab": "template:Enemy", "DistanceFactor": 0.3,
                          "Radius": 1.7366}]}]})");
    }
    // Needs LoadZone first, since the object found at this path is used without a null check.
    game::EnemyManager& Enemies() {
        return *SceneManager::FindByPath("/Road/Zone/Enemies")->GetComponent<game::EnemyManager>();
    }
    // Runs until the fight is over or the run ended (or a generous limit).
    void FightItOut() {
        // Attack is false both before and after a fight, so the enemy pointer tells the two apart:
        // the loop goes on while no enemy has been met or while the attack lasts. The limit of
        // 3600 frames is a minute at 60 frames a second.
        for (int frame = 0; frame < 60 * 60 && Game().State && (Crowd().Attack || !enteredZone()); ++frame) Frames(1);
    }
    bool enteredZone() { return Crowd().enemy != nullptr; }
};

TEST_F(FightTest, EnemyCrowdAskedForAboveTheMaximumStopsAtIt) {
    LoadZone();
    Enemies().Init(2147483647);
    EXPECT_EQ(Enemies().EnemyCountValue(), game::kMaxCrowd);
    Enemies().Init(5);  // already full
    EXPECT_EQ(Enemies().EnemyCountValue(), game::kMaxCrowd);
    // The message reports the number asked for, not the one it was cut down to.
    EXPECT_TRUE(LogContains("An enemy crowd asked for 2147483647 runners"));
}

TEST_F(FightTest, ThirtyRunnersAgainstTwentyEnemiesLeaveEleven) {
    LoadZone();
    Enemies().Init(20);
    EXPECT_EQ(Enemies().EnemyCountValue(), 20);
    StartRun();
    Crowd().CreateChibi(30);
    FightItOut();
    ASSERT_FALSE(Crowd().Attack);
    // The fight stops when one enemy is left, so 20 enemies cost 19 runners: 30 - 19 = 11.
    EXPECT_EQ(Crowd().ChibiCountValue(), 11);
    EXPECT_FLOAT_EQ(Game().Speed, 8.0f);
    EXPECT_FALSE(SceneManager::FindByPath("/Road/Zone")->ActiveSelf());
    EXPECT_TRUE(Game().State);
}

TEST_F(FightTest, FightSlowsTheRoadAndBlocksSteering) {
    LoadZone();
    Enemies().Init(20);
    StartRun();
    Crowd().CreateChibi(30);
    for (int frame = 0; frame < 600 && !Crowd().Attack; ++frame) Frames(1);
    ASSERT_TRUE(Crowd().Attack);
    EXPECT_FLOAT_EQ(Game().Speed, 3.0f);
    EXPECT_TRUE(Enemies().Attack);

    // A swipe across the whole screen in the middle of the fight leaves the crowd where it is.
    const float x = Crowd().GetTransform().GetLocalPosition().x;
    const float width = static_cast<float>(engine::Screen::Width());
    // The finger must be seen at the left edge for one frame before it jumps to the right edge,
    // otherwise there is no movement to measure.
    engine::Input::SetPointerState(true, {0.0f, 100.0f});
    Frames(1);
    engine::Input::SetPointerState(true, {width, 100.0f});
    Frames(1);
    // If the fight had already ended here, an unmoved crowd would say nothing about blocked
    // steering.
    ASSERT_TRUE(Crowd().Attack);
    EXPECT_FLOAT_EQ(Crowd().GetTransform().GetLocalPosition().x, x);
    engine::Input::SetPointerState(false, {width, 100.0f});
    Frames(1);
}

TEST_F(FightTest, SingleEnemyEndsTheFightOnTheFirstFrameWithoutLosses) {
    LoadZone();
    Enemies().Init(1);
    StartRun();
    Crowd().CreateChibi(5);
    // Waits for contact rather than for Attack, because this fight is over so soon that a loop
    // watching the flag could miss it.
    for (int frame = 0; frame < 600 && !enteredZone(); ++frame) Frames(1);
    ASSERT_TRUE(enteredZone());
    Frames(1);
    EXPECT_FALSE(Crowd().Attack);
    EXPECT_EQ(Crowd().ChibiCountValue(), 5);
    EXPECT_FLOAT_EQ(Game().Speed, 8.0f);
}

TEST_F(FightTest, TooFewRunnersLoseOnTheDiedPanel) {
    LoadZone();
    Enemies().Init(10);
    StartRun();
    // Beating ten enemies would cost nine runners, so four run out first and the run ends.
    Crowd().CreateChibi(4);
    FightItOut();
    EXPECT_LE(Crowd().ChibiCountValue(), 0);
    EXPECT_TRUE(SceneManager::FindByPath("/Canvas/Died")->ActiveSelf());
    EXPECT_FALSE(Game().State);
    EXPECT_FALSE(Enemies().Attack);
}

}  // namespace
