#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/ChibiTable.h"
#include "game/ui/FirstRunTutorial.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/ScreenLayout.h"

namespace {

using engine::SaveStore;
using game::ChibiManager;
using game::GameManager;
using game::UIManager;
using testing_support::ScreenLayout;

const std::string kUnlock = "/Canvas/Completed/UnlockView";

// The shipped game scene drawn at the size it is designed for (540 x 960), its interface
// checked for labels and panels drawn over each other or past their boxes.
class ScreenLayoutTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(engine::Renderer::InitHeadless(540, 960));
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Screen::Reset();
        GameSceneTest::TearDown();
    }

    static std::string Listed(const std::vector<std::string>& faults) {
        std::string list;
        for (const std::string& fault : faults) list += "  " + fault + "\n";
        return list;
    }
    static void ExpectTidy(const std::string& screen, const std::string& within = "") {
        const std::vector<std::string> faults = ScreenLayout::Faults(within);
        EXPECT_TRUE(faults.empty()) << screen << ":\n" << Listed(faults);
    }
    // The menu of a player who has already been through the tutorial.
    static void StartMenu() {
        SaveStore::SaveBool(game::FirstRunTutorial::kDoneKey, true);
        StartGame();
        Frames(30);
    }
    // Runs frames until `done` or `seconds` of game time have passed; false on time out.
    template <typename Condition>
    static bool RunUntil(Condition done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A seeded run of 200 runners straight from the menu, as the README's pictures are made.
    static void StartRun() {
        engine::Random::Seed(5);
        SaveStore::SaveBool(game::FirstRunTutorial::kDoneKey, true);
        StartGame();
        UIManager::Instance().SetEveryGateIcon();
        GameManager::Instance().GameStart();
        ChibiManager::Instance().CreateChibi(200);
    }
};

TEST_F(ScreenLayoutTest, TheMenuTheTutorialAndTheSelectorDrawNothingOverAnything) {
    StartGame();
    Frames(30);
    ASSERT_TRUE(Shown("/TutorialCanvas/Hint"));
    ExpectTidy("the first menu, with the tutorial");

    StartMenu();
    ExpectTidy("the menu");
    ASSERT_TRUE(Click("/Canvas/MainMenu/Characters"));
    Frames(20);
    ExpectTidy("the camera on its way to the character selector");
    Frames(60);
    ASSERT_TRUE(Shown("/Canvas/Selector"));
    ExpectTidy("the character selector");
}

TEST_F(ScreenLayoutTest, ARunAndItsFinishDrawNothingOverAnything) {
    StartRun();
    Frames(200);
    ExpectTidy("a run among the gates");

    ASSERT_TRUE(RunUntil([] { return GameManager::Instance().Finish; }, 40.0f));
    Frames(170);
    ExpectTidy("the finish walls");
    EXPECT_FALSE(Shown("/Canvas/Counter")) << "past the finish line the walls' numbers count";
}

TEST_F(ScreenLayoutTest, TheEndingPanelsDrawNothingOverAnything) {
    struct Case {
        const char* what;
        bool won;
        float savedFill;
        int walls;
    };
    const Case cases[] = {
        {"a failed finish, the bar under way", false, 0.0f, 3},
        {"a won finish that fills the bar", true, 0.99f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveStore::SaveFloat("fillAmount", c.savedFill);
        StartMenu();
        GameManager::Instance().GameStart();
        GameManager::Instance().TempCoin = 37;
        GameManager::Instance().WallCount = c.walls;
        UIManager::Instance().ShowCompletedPanel(c.won, nullptr);
        Frames(30);
        ExpectTidy(std::string(c.what) + ": the card");
        ASSERT_TRUE(Click("/Canvas/Completed/CardView/Next"));
        Frames(150);
        ExpectTidy(std::string(c.what) + ": the next character");
    }

    StartMenu();
    GameManager::Instance().GameStart();
    UIManager::Instance().ActivateDiedPanel();
    Frames(30);
    ExpectTidy("the died panel");

    StartRun();
    Frames(200);
    UIManager::Instance().ShowPremiumPanel();
    Frames(120);  // NO THANKS has come
    ASSERT_TRUE(Shown("/Canvas/Premium/PremiumNoThanks"));
    ExpectTidy("the premium card offer during a run");
}

// Every label that grows with the game shows its longest value inside its box.
TEST_F(ScreenLayoutTest, GrowingLabelsFitTheirBoxesAtTheirLongestValues) {
    SaveStore::SaveInt("stage", 102);
    SaveStore::SaveInt("coin", 2147483647);
    SaveStore::SaveBool("isGameOver", true);
    // Both upgrades one step short of the top: their dearest prices.
    SaveStore::SaveInt("tesmSize", ChibiManager::kMaxTeamSize - 1);
    SaveStore::SaveInt("incomeUpgrade", GameManager::kPriceSteps - 1);
    StartMenu();
    // The offer comes after one lost run in three; here it is shown whatever the draw.
    At("/Canvas/Bonus").SetActive(true);
    Frames(2);
    ASSERT_EQ(TextOf("/Canvas/Hud/Stage/Label"), "Stage : 102");
    ExpectTidy("the bonus offer", "/Canvas/Bonus");
    At("/Canvas/Bonus").SetActive(false);
    ASSERT_EQ(TextOf("/Canvas/MainMenu/TeamSize/Price/Cost"),
              std::to_string(GameManager::Instance().TeamSizeUpgradeCost[GameManager::kPriceSteps - 1]));
    ExpectTidy("the menu at stage 102 with the most coins and the dearest upgrades");

    ChibiManager::Instance().CreateChibi(99999);
    GameManager::Instance().TempCoin = 99999;
    Frames(2);
    ExpectTidy("a crowd of 99,999 with 99,999 coins picked up");

    // The next character to earn is the one with the longest name; its bar fills.
    const auto& roster = ChibiManager::Instance().chibiTable.Get()->ChibiDatas();
    const auto longest = std::max_element(roster.begin() + 1, roster.end(),
                                          [](const auto& a, const auto& b) { return a.Name.size() < b.Name.size(); });
    for (auto it = roster.begin() + 1; it != longest; ++it) SaveStore::SaveBool(it->Name + "isClear", true);
    SaveStore::SaveFloat("fillAmount", 0.99f);
    // A won run follows, not the lost one above: no bonus offer waits on the menu.
    SaveStore::SaveBool("isGameOver", false);
    StartMenu();
    GameManager::Instance().GameStart();
    GameManager::Instance().TempCoin = 99999;
    GameManager::Instance().WallCount = 20;
    UIManager::Instance().ShowCompletedPanel(true, nullptr);
    Frames(2);
    ASSERT_EQ(TextOf("/Canvas/Completed/CardView/Level"), "STAGE : 102");
    ExpectTidy("the card of stage 102");
    ASSERT_TRUE(Click("/Canvas/Completed/CardView/Next"));
    Frames(150);
    ASSERT_NE(TextOf(kUnlock + "/Progress").find(" UNLOCKED!"), std::string::npos);
    ExpectTidy("the longest name unlocked, 99,999 coins");
}

// The check itself finds what it is for: each planted fault on the tidy menu is reported.
TEST_F(ScreenLayoutTest, TheCheckFindsOverlapsPlantedOnTheMenu) {
    struct Case {
        const char* what;
        const char* path;
        engine::Vector2 shift;
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"a panel moved onto another", "/Canvas/Hud/Coin", {250, 0}, nullptr, "overlaps"},
        {"a label moved onto another", "/Canvas/MainMenu/Start/Label", {0, 60}, nullptr, "drawn over"},
        {"a picture moved over a label", "/Canvas/MainMenu/TeamSize/Picture", {0, 45}, nullptr, "covered by"},
        {"a label longer than its box", "/Canvas/MainMenu/Income/Title", {0, 0}, "INCOME INCOME INCOME", "runs past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMenu();
        ASSERT_TRUE(ScreenLayout::Faults().empty()) << Listed(ScreenLayout::Faults());
        auto& rect = Get<engine::RectTransform>(c.path);
        rect.SetAnchoredPosition(rect.GetAnchoredPosition() + c.shift);
        if (c.text) Get<engine::Text>(c.path).text = c.text;
        const std::vector<std::string> faults = ScreenLayout::Faults();
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find(c.path) != std::string::npos && fault.find(c.reported) != std::string::npos;
        });
        EXPECT_TRUE(found) << Listed(faults);
    }
}

}  // namespace
