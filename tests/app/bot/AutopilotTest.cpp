#include <gtest/gtest.h>

#include "app/bot/Autopilot.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "services/Services.h"
#include "tests/support/GameSceneTest.h"

using app::Autopilot;

namespace {

// The shipped game scene with an autopilot at the frame's input step, as chibiroad --bot
// runs it. The pilot only has the pointer; the test reads the game to see what it did.
class AutopilotTest : public testing_support::GameSceneTest {
protected:
    void Fly(Autopilot& pilot) {
        engine::Engine::Hooks hooks;
        hooks.pollInput = [&pilot] { pilot.Frame(); };
        hooks.dispatch = [] { services::Services::FrameStep(engine::Time::UnscaledDeltaTime()); };
        engine::Engine::SetHooks(std::move(hooks));
    }
    // Frames until the run is under way; false when it did not start within `seconds`.
    static bool FramesUntilRunning(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (game::GameManager::Instance().State) return true;
            Frames(1);
        }
        return game::GameManager::Instance().State;
    }
};

}  // namespace

TEST_F(AutopilotTest, BuysWhatItsCoinsCoverCheaperFirstWhereAFingerCanReachThenStarts) {
    struct Case {
        const char* what;
        bool tutorialDone;
        int teamSize, incomeCount, coinsLeft;
    };
    // 16 coins: income 2, team size 3, income 6 leave 5, short of both next prices (10, 10);
    // the dearer first would have bought team size twice.
    // On the first start the tutorial's mask lets only the start control be touched.
    const Case cases[] = {
        {"after the tutorial", true, 2, 2, 5},
        {"under the tutorial's mask", false, 1, 0, 16},
    };
    for (const Case& c : cases) {
        engine::SaveStore::SaveInt("coin", 16);
        engine::SaveStore::SaveInt("tesmSize", 1);
        engine::SaveStore::SaveInt("incomeUpgrade", 0);
        engine::SaveStore::SaveBool("tutorialDone", c.tutorialDone);
        Autopilot pilot(1, 0.0f);
        Fly(pilot);
        StartGame();
        ASSERT_TRUE(FramesUntilRunning(10.0f)) << c.what << ": stuck " << pilot.Activity();
        EXPECT_EQ(game::ChibiManager::Instance().TeamSize, c.teamSize) << c.what;
        EXPECT_EQ(game::GameManager::Instance().IncomeUpgradeCount, c.incomeCount) << c.what;
        EXPECT_EQ(game::GameManager::Instance().Coin, c.coinsLeft) << c.what;
        EXPECT_NE(game::LifeGameDataManager::Instance()->choicedTribe, -1) << c.what << ": an offer was picked";
        EXPECT_FALSE(game::ADMob::OnRewardAdComplete) << c.what << ": no rewarded-ad offer was taken";
    }
}

TEST_F(AutopilotTest, PressesOnFromTheDiedPanelAndRecordsTheLostRun) {
    engine::SaveStore::SaveBool("tutorialDone", true);
    Autopilot pilot(1, 0.0f);
    std::vector<app::BotRunRecord> ended;
    pilot.onRunEnded = [&ended](const app::BotRunRecord& run) { ended.push_back(run); };
    Fly(pilot);
    StartGame();
    ASSERT_TRUE(FramesUntilRunning(10.0f)) << pilot.Activity();
    Frames(30);
    game::ChibiManager::Instance().CreateChibi(0);  // the crowd is wiped out
    for (int frame = 0; frame < 600 && !pilot.Done(); ++frame) Frames(1);
    ASSERT_TRUE(pilot.Done()) << pilot.Activity();
    EXPECT_TRUE(pilot.Failure().empty()) << pilot.Failure();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].run, 1);
    EXPECT_EQ(ended[0].stage, 1);
    EXPECT_FALSE(ended[0].won);
    EXPECT_EQ(ended[0].runnersAtFinish, 0);
    EXPECT_NEAR(ended[0].seconds, 0.5f, 0.1f);
    // RESTART was pressed: a fresh scene with its menu, the loss saved.
    EXPECT_FALSE(game::GameManager::Instance().State);
    EXPECT_FALSE(Shown("/Canvas/Died"));
    EXPECT_TRUE(Shown("/Canvas/MainMenu"));
    EXPECT_EQ(engine::SaveStore::LoadBool("isGameOver"), true);
}
