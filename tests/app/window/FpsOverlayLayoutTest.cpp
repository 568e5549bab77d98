// The window's frame-rate read-out (F3) over the game's screens: it covers nothing a player
// reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/AppStartup.h"
#include "app/window/FpsOverlay.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/ui/FirstRunTutorial.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/ScreenLayout.h"

namespace {

// Runs the real game scene with a headless 540 by 960 renderer, so that the overlay is laid out
// together with the game's own screens.
class FpsOverlayLayoutTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        app::RegisterAllTypes();
        ASSERT_TRUE(engine::Renderer::InitHeadless(540, 960));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: renderer and screen first, the base scene last.
        engine::Renderer::Shutdown();
        engine::Screen::Reset();
        GameSceneTest::TearDown();
    }
    static void ExpectTidy(const std::string& screen) {
        std::string list;
        // All faults are joined into one text, so a failure lists every one and not just the
        // first.
        for (const std::string& fault : testing_support::ScreenLayout::Faults()) list += "  " + fault + "\n";
        EXPECT_TRUE(list.empty()) << screen << ":\n" << list;
    }
};

TEST_F(FpsOverlayLayoutTest, TheReadOutCoversNothingOnTheMenuTheRunOrTheCompletionPanel) {
    // Stored before StartGame, so the flag is already set when the game starts.
    engine::SaveStore::SaveBool(game::FirstRunTutorial::kDoneKey, true);
    StartGame();
    app::FpsOverlay overlay;
    overlay.SetShown(true);
    Frames(30);
    // Without this check an overlay that never appeared would pass, as a missing panel covers
    // nothing.
    ASSERT_TRUE(Shown("/FpsOverlay/Panel"));
    ExpectTidy("the menu");

    game::GameManager::Instance().GameStart();
    game::ChibiManager::Instance().CreateChibi(200);
    // Frames run between each change of screen and its check, so the layout is judged after the
    // scene has been updated.
    Frames(120);
    ExpectTidy("a run");

    game::GameManager::Instance().TempCoin = 37;
    game::UIManager::Instance().ShowCompletedPanel(false, nullptr);
    Frames(30);
    ExpectTidy("the completion panel");
}

}  // namespace
