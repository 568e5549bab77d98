/*
 * Checks how long the loading screen holds back the game scene with and without an app open ad,
 * how its bar fills meanwhile, and that only one such screen survives. The fixture writes a screen
 * template and two tiny scenes; loading Boot sets the sequence going, and the tests then only
 * advance frames and watch the active scene, the bar and the log. Ad settings are changed before
 * Boot is loaded, because that scene brings in the ADMob component.
 */
#include "game/loading/LoadingSceneController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/ADMob.h"
#include "services/standin/StandInAdNetwork.h"
#include "tests/game/services/ServicesFixture.h"

using game::LoadingSceneController;

namespace {

class LoadingSceneControllerTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ConsentNotRequired();
        // The canvas group starts at alpha 0, so a later alpha of 1 proves that the fade-in ran.
        // The component references are absolute paths through the root's name, so renaming the
        // root breaks them.
        WriteContent("templates/LoadingUI_Prefab.json", R"({"name": "LoadingUI_Prefab", "components": [
            {"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0},
            {"type": "LoadingSceneController", "canvasGroup": "/LoadingUI_Prefab#CanvasGroup",
             "progressBar": "/LoadingUI_Prefab/Bar#Image"}],
            "children": [{"name": "Bar", "components": [{"type": "Image", "imageType": 1}]}]})");
        // No test requests the Game scene itself; the change of scene has to come from the
        // components placed here.
        WriteContent("scenes/Boot.json", R"({"objects": [
            {"name": "ADMob", "components": [{"type": "ADMob"}]},
            {"name": "SceneLoader", "components": [{"type": "SceneLoader"}]}]})");
        WriteContent("scenes/Game.json",
                     R"({"objects": [{"name": "Road"}, {"name": "More"}, {"name": "Still more"}]})");
    }
    // Real seconds from boot until the game scene is the active one (-1: not within 10 s).
    float SecondsUntilGame() {
        engine::SceneManager::LoadSceneNow("Boot");
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            // Returns the clock's absolute reading, not a difference from the moment Boot was
            // loaded.
            if (engine::SceneManager::GetActiveScene().name == "Game") return engine::Time::UnscaledTime();
        }
        // Fails the lower bound in the tests that call this, so a load that never finishes cannot
        // pass as a quick one.
        return -1.0f;
    }
};

TEST_F(LoadingSceneControllerTest, WithAnAppOpenAdTheGameShowsAboutASecondAfterLoading) {
    const float seconds = SecondsUntilGame();
    EXPECT_GE(seconds, 1.0f);
    EXPECT_LT(seconds, 1.6f);  // a third of a second of fade-in, a few frames of loading, 1 s of topping up
    Frames(1);
    EXPECT_TRUE(LogContains("Showing app open ad."));
    Frames(30);
    EXPECT_FALSE(LoadingSceneController::Instance().GetGameObject().ActiveSelf());  // faded out
}

TEST_F(LoadingSceneControllerTest, WithoutAnAdTheFullBarWaitsFiveSeconds) {
    Network().Settings(services::AdFormat::AppOpen).fillRate = 0.0;
    const float seconds = SecondsUntilGame();
    EXPECT_GE(seconds, 5.0f);
    // The five-second wait plus the same allowance of 0.6 s for fade-in and loading as in the test
    // with an ad.
    EXPECT_LT(seconds, 5.6f);
    Frames(1);
    EXPECT_TRUE(LogContains("App open ad is not ready yet."));
}

TEST_F(LoadingSceneControllerTest, TheBarFollowsTheLoadThenTheTimerAndTheTimeScaleDoesNotStallIt) {
    Network().Settings(services::AdFormat::AppOpen).fillRate = 0.0;
    engine::SceneManager::LoadSceneNow("Boot");
    engine::Time::SetTimeScale(0.0f);  // the game clock stands still (offline); loading goes on
    Frames(1);
    LoadingSceneController& screen = LoadingSceneController::Instance();
    const engine::Image& bar = *screen.progressBar.Get();
    float last = bar.GetFillAmount();
    bool sawPartial = false;
    // Two seconds at 60 frames each: long enough for the bar to fill, after roughly 1.4 s, yet
    // well short of the five-second limit, so the checks below see a full bar with Boot still
    // active.
    for (int frame = 0; frame < 60 * 2; ++frame) {
        Frames(1);
        EXPECT_GE(bar.GetFillAmount(), last) << frame;
        last = bar.GetFillAmount();
        // Requires at least one frame strictly between 0.9 and 1, so a bar that jumps straight
        // from 0.9 to full fails even though it never moves backwards.
        sawPartial = sawPartial || (last > 0.9f && last < 1.0f);
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(screen.canvasGroup.Get()->alpha, 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Boot");  // the full bar waits for the limit
}

TEST_F(LoadingSceneControllerTest, ASecondLoadingScreenRemovesItselfAtCreation) {
    LoadingSceneController& first = LoadingSceneController::Instance();
    LoadingSceneController& second = LoadingSceneController::Create();
    // Checked before a frame runs, while the second screen is only marked for destruction;
    // `second` must not be used after the next line.
    EXPECT_TRUE(second.IsDestroyPending());
    Frames(1);
    EXPECT_EQ(&LoadingSceneController::Instance(), &first);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LoadingSceneController>(true).size(), 1u);
}

}  // namespace
