/*
 * Checks that going offline freezes the game and coming back resumes it. The scene holds the
 * connection checker, the ad manager, the game manager and an alert; tests change the reachability
 * override, step frames and watch a tween, a routine and the ad pacing timer. All three follow the
 * time scale, which the checker sets.
 */
#include "game/services/InternetConnectionChecker.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/services/ADMob.h"
#include "tests/game/services/ServicesFixture.h"

using engine::NetworkReachability;

namespace {

class InternetConnectionCheckerTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ConsentNotRequired();
        WriteContent("scenes/Offline.json", R"({"objects": [
            {"name": "Connection", "components": [{"type": "InternetConnectionChecker", "connectionAlert": "/Alert"}]},
            {"name": "ADMob", "components": [{"type": "ADMob"}]},
            {"name": "Managers", "components": [{"type": "GameManager", "Road": "/Road"}]},
            {"name": "Road"},
            {"name": "Mover"},
            {"name": "Alert", "active": false}]})");
        engine::SceneManager::LoadSceneNow("Offline");
        // One frame lets the components start before the tests use them.
        Frames(1);
    }
    void TearDown() override {
        // The override is global, so leaving it set would take later tests offline.
        engine::ClearReachabilityOverride();
        ServicesTest::TearDown();
    }
    static bool AlertShown() { return engine::SceneManager::FindByPath("/Alert")->ActiveSelf(); }
    static float MoverX() { return engine::SceneManager::FindByPath("/Mover")->GetTransform().GetPosition().x; }
};

// Counts waits of scaled time without end, so the counter must stay valid while frames are
// stepped.
engine::Routine CountSeconds(int* ticks) {
    while (true) {
        co_await engine::WaitForSeconds(0.1f);
        ++*ticks;
    }
}

TEST_F(InternetConnectionCheckerTest, OfflineFreezesTweensRoutinesAndThePacingTimerAndOnlineResumesInTheSameFrame) {
    game::GameManager& manager = game::GameManager::Instance();
    game::ADMob& ads = *game::ADMob::Instance();
    engine::GameObject& mover = *engine::SceneManager::FindByPath("/Mover");
    // The tween must still be running when the device goes offline, or an unchanged position would
    // prove nothing.
    engine::Tweens::MoveX(mover.GetTransform(), 100.0f, 100.0f);
    int ticks = 0;
    engine::StartRoutine(mover.GetTransform(), CountSeconds(&ticks));
    Frames(30);
    EXPECT_TRUE(manager.isConnected);
    EXPECT_FALSE(AlertShown());

    engine::SetReachabilityOverride(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_TRUE(AlertShown());
    EXPECT_FALSE(manager.isConnected);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The values are taken after the offline frame, so the 120 frames that follow must leave them
    // exactly equal.
    const float x = MoverX();
    const int ticked = ticks;
    const float paced = ads.ElapsedTime();
    Frames(120);
    EXPECT_EQ(MoverX(), x);
    EXPECT_EQ(ticks, ticked);
    EXPECT_EQ(ads.ElapsedTime(), paced);

    engine::SetReachabilityOverride(NetworkReachability::ViaCarrierDataNetwork);
    Frames(1);  // the frame the device is back online already moves
    EXPECT_FALSE(AlertShown());
    EXPECT_TRUE(manager.isConnected);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_GT(MoverX(), x);
    EXPECT_GT(ads.ElapsedTime(), paced);
    // The routine may have been frozen early in its 0.1-second wait, so it needs more frames than
    // the tween before its count moves.
    Frames(12);
    EXPECT_GT(ticks, ticked);
}

TEST_F(InternetConnectionCheckerTest, WhileOnlineTheTimeScaleIsForcedBackToOneEveryFrame) {
    // The scale is written on every online frame, not only when the connection changes, so a
    // slow-motion value set elsewhere is gone after the next frame.
    engine::Time::SetTimeScale(0.25f);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
