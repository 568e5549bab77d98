/*
 * Loads a small game scene with a manager, a road and a connection checker, and tests the state
 * that GameManager keeps. The tests set fields or saved values, call the manager's methods and
 * read back both the fields and SaveStore. Saved progress is read again by ReStart, so values held
 * only in memory are lost there. Counters are guarded in two places: impossible saved values fall
 * back to their defaults, and sums stop at the largest int.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/platform/Reachability.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/progression/CardTable.h"
#include "tests/support/EngineTest.h"

using engine::SceneManager;
using game::GameManager;

namespace {

class GameManagerTest : public testing_support::EngineTest {
protected:
    // The table and the scene are written first, because the scene refers to the table by name and
    // is loaded at once. Three empty cards are enough for the index tests.
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("tables/TestCards.json", R"({"type": "CardTable", "fields": {"cardList": [
            {"Grades": []}, {"Grades": []}, {"Grades": []}]}})");
        WriteContent("scenes/Game.json", R"({"objects": [
            {"name": "Managers", "components": [
                {"type": "GameManager", "Road": "/Road", "cardTable": "table:TestCards"},
                {"type": "InternetConnectionChecker"}]},
            {"name": "Road"}]})");
        SceneManager::LoadSceneNow("Game");
    }
    void TearDown() override {
        // The override is global and would leave later tests offline if it stayed set.
        engine::ClearReachabilityOverride();
        EngineTest::TearDown();
    }
    // Both helpers look their object up on each call, so a test holds no reference across a
    // restart.
    static GameManager& Game() { return GameManager::Instance(); }
    static float RoadZ() { return SceneManager::FindByPath("/Road")->GetTransform().GetPosition().z; }
};

TEST_F(GameManagerTest, FreshInstallStartsAtStageOneWithNoCoins) {
    EXPECT_EQ(Game().Stage, 1);
    EXPECT_EQ(Game().Coin, 0);
    EXPECT_EQ(Game().IncomeUpgradeCount, 0);
    EXPECT_FALSE(Game().State);
    EXPECT_EQ(Game().TeamSizeUpgradeCost[0], 3);
    EXPECT_EQ(Game().incomeUpgradeCost[6], 390);
    EXPECT_EQ(Game().TeamSizeUpgradeCost[26], 20780);
}

TEST_F(GameManagerTest, RoadMovesOnlyWhileRunningAndOnline) {
    Frames(1);
    Game().GameStart();
    EXPECT_FLOAT_EQ(Game().Speed, 8.0f);
    Frames(60);
    // Sixty frames make one second, so a speed of 8 moves the road 8 units towards negative z.
    EXPECT_NEAR(RoadZ(), -8.0f, 0.01f);

    engine::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Frames(30);
    // Losing the connection pauses the road without ending the run: State stays true, and the road
    // moves on by itself once the network is back.
    EXPECT_TRUE(Game().State);
    EXPECT_NEAR(RoadZ(), -8.0f, 0.2f);  // at most the frame that noticed

    engine::ClearReachabilityOverride();
    // Measured from where the road stopped, since one extra frame, about 0.13 units, may have
    // passed before the loss was noticed.
    const float before = RoadZ();
    Frames(60);
    EXPECT_NEAR(RoadZ(), before - 8.0f, 0.2f);
}

TEST_F(GameManagerTest, GetCoinPaysTheRunsCoinsAndSaves) {
    Game().Coin = 10;
    Game().TempCoin = 7;
    Game().GetCoin();
    EXPECT_EQ(Game().Coin, 17);
    EXPECT_EQ(engine::SaveStore::LoadInt("coin"), 17);
}

TEST_F(GameManagerTest, CardIndexIsClampedIntoTheTable) {
    const auto& cards = static_cast<game::CardTable&>(engine::Resources::LoadTable("TestCards")).cardList;
    EXPECT_EQ(Game().GetCardDataCount(), 3);
    // An index below zero gives the first card and one past the end gives the last. Comparing
    // addresses shows that the manager returns the table's own cards and not copies.
    EXPECT_EQ(&Game().GetCardData(-3), &cards.front());
    EXPECT_EQ(&Game().GetCardData(1000), &cards.back());
    EXPECT_EQ(&Game().GetCardData(1), &cards[1]);
}

TEST_F(GameManagerTest, RestartReloadsSavedProgressAndClearsTheRun) {
    engine::SaveStore::SaveInt("stage", 4);
    engine::SaveStore::SaveInt("coin", 250);
    engine::SaveStore::SaveInt("incomeUpgrade", 2);
    Frames(1);
    Game().GameStart();
    Game().Finish = true;
    // This amount is never saved, so the restart has to bring back the saved 250.
    Game().Coin = 9999;  // in memory only
    Game().ReStart();
    Frames(2);
    EXPECT_EQ(Game().Stage, 4);
    EXPECT_EQ(Game().Coin, 250);
    EXPECT_EQ(Game().IncomeUpgradeCount, 2);
    EXPECT_FALSE(Game().Finish);
    EXPECT_FALSE(Game().State);
}

// A damaged or edited save must not start the game where the next win or upgrade overflows.
TEST_F(GameManagerTest, SavedCountersTheGameCannotReachCountAsMissing) {
    struct Case {
        const char* key;
        int saved;
        // A pointer to the member lets one loop check a different counter for each case.
        int GameManager::*field;
        int expected;
    };
    // A stage must be at least 1 and the other counters at least 0, while an income upgrade count
    // may be at most 27, so 27 is kept and 28 becomes 0. The smallest int is written as a
    // subtraction because 2147483648 itself does not fit in an int.
    const Case cases[] = {
        {"stage", 0, &GameManager::Stage, 1},
        {"stage", -2147483647 - 1, &GameManager::Stage, 1},
        {"stage", 2147483647, &GameManager::Stage, 2147483647},  // reachable, if only just
        {"coin", -1, &GameManager::Coin, 0},
        {"incomeUpgrade", -1, &GameManager::IncomeUpgradeCount, 0},
        {"incomeUpgrade", 27, &GameManager::IncomeUpgradeCount, 27},
        {"incomeUpgrade", 28, &GameManager::IncomeUpgradeCount, 0},
        {"incomeUpgrade", 2147483647, &GameManager::IncomeUpgradeCount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
        engine::SaveStore::Close();
        engine::SaveStore::Open(SaveDir());
        engine::SaveStore::SaveInt(c.key, c.saved);
        // Only lines logged from here on count, so that complaints from earlier cases are left
        // out.
        const size_t linesBefore = LogLines().size();
        // The second restart must give the same value without logging the complaint again.
        for (int restart = 0; restart < 2; ++restart) {
            Game().ReStart();
            Frames(2);
            EXPECT_EQ(Game().*c.field, c.expected);
        }
        size_t complaints = 0;
        for (size_t i = linesBefore; i < LogLines().size(); ++i) {
            if (LogLines()[i].find(std::string("\"") + c.key + "\" holds") != std::string::npos) ++complaints;
        }
        // A value that is kept must not be reported, and a rejected one is reported exactly once
        // over both restarts.
        EXPECT_EQ(complaints, c.expected == c.saved ? 0u : 1u);
    }
}

TEST_F(GameManagerTest, CoinsAndIncomeAtTheirMaximumStayThere) {
    // Three below the largest int plus 7 would overflow by 4, so the sum has to stop at the
    // maximum, in memory and in the save.
    Game().Coin = 2147483647 - 3;
    Game().TempCoin = 7;
    Game().GetCoin();
    EXPECT_EQ(Game().Coin, 2147483647);
    EXPECT_EQ(engine::SaveStore::LoadInt("coin"), 2147483647);

    Game().IncomeUpgradeCount = 2147483647;
    // At the largest int the count must stay as it is, since one more would overflow.
    Game().UpgradeIncome();
    EXPECT_EQ(Game().IncomeUpgradeCount, 2147483647);
    EXPECT_EQ(engine::SaveStore::LoadInt("incomeUpgrade"), 2147483647);
}

TEST_F(GameManagerTest, IncomeUpgradeIsSaved) {
    Game().UpgradeIncome();
    EXPECT_EQ(Game().IncomeUpgradeCount, 1);
    EXPECT_EQ(engine::SaveStore::LoadInt("incomeUpgrade"), 1);
}

}  // namespace
