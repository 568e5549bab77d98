/*
 * Loads the game scene and plays its menu as a player would, checking the labels, badges and
 * panels against the game state and the save store. A test that needs a certain progress saves it
 * first and then calls StartGame, since the menu takes its values at that load. From there it
 * clicks objects by their scene path, and lets frames pass where a zoom, a notice or a flying
 * runner needs time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;
using game::ChibiManager;
using game::GameManager;
using game::LifeGameDataManager;
using game::UIManager;

// Both cards use the same child names (Level, Price/Cost, Bar, ADBadge), so helpers and loops can
// add one suffix to either path.
const std::string kTeam = "/Canvas/MainMenu/TeamSize";
const std::string kIncome = "/Canvas/MainMenu/Income";
const std::string kChoice = "/Canvas/Choice";

class UIManagerTest : public testing_support::GameSceneTest {
protected:
    static GameManager& Game() { return GameManager::Instance(); }
    static ChibiManager& Crowd() { return ChibiManager::Instance(); }
    // The pointer is dereferenced unchecked, so call this only after StartGame has brought up the
    // scene.
    static LifeGameDataManager& LifeGame() { return *LifeGameDataManager::Instance(); }
    // Gives the player `coins` and refreshes the menu, as the next scene load would show it.
    static void SetCoins(int coins) {
        Game().Coin = coins;
        UIManager::Instance().MainSceneUIUpdate();
    }
    // Compares with pure opaque red exactly; a price in any other shade counts as affordable here.
    static bool PriceIsRed(const std::string& card) {
        return Get<engine::Text>(card + "/Price/Cost").color == engine::Color(1, 0, 0, 1);
    }
};

TEST_F(UIManagerTest, FreshInstallShowsStageOneAndTheFirstPrices) {
    StartGame();
    EXPECT_EQ(TextOf("/Canvas/Hud/Stage/Label"), "Stage : 01");
    EXPECT_EQ(TextOf("/Canvas/Hud/Coin/Value"), "0");
    EXPECT_EQ(TextOf(kTeam + "/Level"), "LEVEL : 1");
    EXPECT_EQ(TextOf(kTeam + "/Price/Cost"), "3");
    // The income label is its count plus one, while the team label is the team size itself. Both
    // read 1 at first, though the count is 0 and the size is 1.
    EXPECT_EQ(TextOf(kIncome + "/Level"), "LEVEL : 1");
    EXPECT_EQ(TextOf(kIncome + "/Price/Cost"), "2");
    EXPECT_TRUE(Shown("/Canvas/MainMenu"));
    EXPECT_FALSE(Shown("/Canvas/Choice"));
    EXPECT_FALSE(Shown("/Canvas/Bonus"));
    EXPECT_EQ(Crowd().ChibiCountValue(), 1);  // no retry: nobody added
    // The menus show the first character.
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/Characters/Picture"), "chibi01");
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/More/Picture"), "chibi01_illust");
    EXPECT_EQ(SpriteNameOf(kTeam + "/Picture"), "chibi01");
}

TEST_F(UIManagerTest, StageLabelHasAtLeastTwoDigits) {
    // One digit gets a leading zero, two stay as they are, and three are not cut off.
    const std::pair<int, std::string> cases[] = {{7, "Stage : 07"}, {12, "Stage : 12"}, {105, "Stage : 105"}};
    for (const auto& [stage, label] : cases) {
        SaveStore::SaveInt("stage", stage);
        StartGame();
        EXPECT_EQ(TextOf("/Canvas/Hud/Stage/Label"), label);
    }
}

TEST_F(UIManagerTest, ShortCoinsTurnTheUpgradeIntoAnAdOffer) {
    StartGame();
    // One coin short of the first price, 3, so the bar below stands at 2 of 3.
    SetCoins(2);
    EXPECT_TRUE(PriceIsRed(kTeam));
    EXPECT_TRUE(Shown(kTeam + "/ADBadge"));
    EXPECT_EQ(Get<engine::Slider>(kTeam + "/Bar").GetValue(), 2.0f);
    EXPECT_EQ(Get<engine::Slider>(kTeam + "/Bar").GetMaxValue(), 3.0f);
    ASSERT_TRUE(Click(kTeam));
    EXPECT_TRUE(AdShowing());
    CloseAd();  // closed early: nothing paid
    EXPECT_EQ(Crowd().TeamSize, 1);
    EXPECT_EQ(Game().Coin, 2);

    ASSERT_TRUE(Click(kTeam));
    WatchAd();  // watched: one level, no coins taken
    EXPECT_EQ(Crowd().TeamSize, 2);
    EXPECT_EQ(Game().Coin, 2);
    // The key has this exact spelling in the save; a changed spelling would read a different
    // entry.
    EXPECT_EQ(SaveStore::LoadInt("tesmSize"), 2);
    EXPECT_EQ(TextOf(kTeam + "/Level"), "LEVEL : 2");
    EXPECT_EQ(TextOf(kTeam + "/Price/Cost"), "10");
}

TEST_F(UIManagerTest, ExactCoinsBuyTheUpgrade) {
    StartGame();
    // Exactly the price: having 3 for a cost of 3 must count as enough, and leave 0.
    SetCoins(3);
    EXPECT_FALSE(PriceIsRed(kTeam));
    EXPECT_FALSE(Shown(kTeam + "/ADBadge"));
    ASSERT_TRUE(Click(kTeam));
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(Game().Coin, 0);
    EXPECT_EQ(Crowd().TeamSize, 2);
    // A bought level also puts its runner into the waiting crowd at once, from 1 to 2.
    EXPECT_EQ(Crowd().ChibiCountValue(), 2);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 0);
    EXPECT_EQ(SaveStore::LoadInt("tesmSize"), 2);
    EXPECT_EQ(TextOf(kTeam + "/Level"), "LEVEL : 2");
    EXPECT_EQ(TextOf(kTeam + "/Price/Cost"), "10");
    EXPECT_TRUE(PriceIsRed(kTeam));  // 0 of 10 now

    SetCoins(2);
    ASSERT_TRUE(Click(kIncome));
    EXPECT_EQ(Game().Coin, 0);  // the income's price is taken and saved like the team's
    EXPECT_EQ(SaveStore::LoadInt("coin"), 0);
    EXPECT_EQ(Game().IncomeUpgradeCount, 1);
    EXPECT_EQ(SaveStore::LoadInt("incomeUpgrade"), 1);
    EXPECT_EQ(TextOf(kIncome + "/Level"), "LEVEL : 2");
    EXPECT_EQ(TextOf(kIncome + "/Price/Cost"), "6");
}

TEST_F(UIManagerTest, OnlyTheAdGoesPastTheLastPrice) {
    // Both upgrades start one step below the top: team size 27 of 28 and income count 26 of 27,
    // which both mean level 27. The coins exceed the last price, so a lack of money cannot be why
    // the click buys nothing.
    SaveStore::SaveInt("tesmSize", 27);
    SaveStore::SaveInt("incomeUpgrade", 26);
    SaveStore::SaveInt("coin", 30000);
    StartGame();
    EXPECT_EQ(TextOf(kTeam + "/Price/Cost"), "20780");
    EXPECT_FALSE(PriceIsRed(kTeam));
    ASSERT_TRUE(Click(kTeam));  // the last price is shown, but coins buy nothing more
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(Crowd().TeamSize, 27);
    EXPECT_EQ(Game().Coin, 30000);
    EXPECT_EQ(Get<engine::Text>("/Canvas/Notice").GetTransform().GetLocalScale().x, 0.0f);  // no notice

    // 100 coins no longer cover the last price, so a click leads to the ad, which grants the final
    // level.
    SetCoins(100);
    for (const std::string& card : {kTeam, kIncome}) {
        ASSERT_TRUE(Click(card));
        WatchAd();
        EXPECT_EQ(TextOf(card + "/Price/Cost"), "MAX") << card;
        EXPECT_FALSE(Shown(card + "/ADBadge")) << card;
        EXPECT_FALSE(PriceIsRed(card)) << card;
        // At the top the bar is full whatever the coins are; 100 coins would otherwise fill only a
        // sliver of it.
        EXPECT_EQ(Get<engine::Slider>(card + "/Bar").GetValue(), Get<engine::Slider>(card + "/Bar").GetMaxValue());
        EXPECT_FALSE(Get<engine::Button>(card).IsInteractable()) << card;
    }
    EXPECT_EQ(Crowd().TeamSize, 28);
    EXPECT_EQ(Game().IncomeUpgradeCount, 27);
    EXPECT_EQ(TextOf(kIncome + "/Level"), "LEVEL : 28");
}

TEST_F(UIManagerTest, NoticeGrowsStaysAndShrinks) {
    StartGame();
    UIManager::Instance().ShowNotifyMessage("Not enough coin");
    const engine::Transform& notice = At("/Canvas/Notice").GetTransform();
    EXPECT_EQ(TextOf("/Canvas/Notice"), "Not enough coin");
    // At 60 frames a second the checks fall at 31 frames, just after the growth ends at 30; at 86,
    // before the hold ends at 90; and at 126, after the shrink ends at 120.
    Frames(31);  // 0.5 s grow
    EXPECT_FLOAT_EQ(notice.GetLocalScale().x, 1.0f);
    Frames(55);  // held for 1 s
    EXPECT_FLOAT_EQ(notice.GetLocalScale().x, 1.0f);
    Frames(40);  // then 0.5 s shrink
    EXPECT_FLOAT_EQ(notice.GetLocalScale().x, 0.0f);
}

TEST_F(UIManagerTest, SelectorOpensAfterTheZoomAndTheViewerShowsTheSelectedIllustration) {
    StartGame();
    ASSERT_TRUE(Click("/Canvas/MainMenu/Characters"));
    EXPECT_FALSE(Shown("/Canvas/MainMenu"));
    EXPECT_FALSE(Shown("/Canvas/Selector"));  // not before the camera has zoomed in
    // 1.5 seconds, enough for the zoom to end; the way back below needs no such wait.
    Frames(90);
    EXPECT_TRUE(Shown("/Canvas/Selector"));
    ASSERT_TRUE(Click("/Canvas/Selector/Close"));
    EXPECT_TRUE(Shown("/Canvas/MainMenu"));
    EXPECT_FALSE(Shown("/Canvas/Selector"));

    ASSERT_TRUE(Click("/Canvas/MainMenu/More"));
    EXPECT_TRUE(Shown("/Canvas/Illustration"));
    EXPECT_EQ(SpriteNameOf("/Canvas/Illustration/Picture"), "chibi01_illust");
    ASSERT_TRUE(Click("/Canvas/Illustration/Close"));
    EXPECT_FALSE(Shown("/Canvas/Illustration"));
}

TEST_F(UIManagerTest, FirstStartOffersTwoTribesWithoutReroll) {
    StartGame();
    ASSERT_TRUE(Click("/Canvas/MainMenu/Start"));
    ASSERT_TRUE(Shown(kChoice));
    EXPECT_EQ(TextOf(kChoice + "/Title"), "Choice Target Tribe");
    const auto& offers = LifeGame().tribeChoices;
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0], 0);  // nothing won yet: the first tribe leads
    // Only the difference is checked, so the test holds whichever other tribe comes second.
    EXPECT_NE(offers[1], offers[0]);
    EXPECT_EQ(TextOf(kChoice + "/Offers/Offer0/Face/Name"), "Knights");
    EXPECT_EQ(SpriteNameOf(kChoice + "/Offers/Offer0/Face/Icon"), "tribe_knight");
    EXPECT_FALSE(Shown(kChoice + "/Offers/Offer0/Done"));
    // The reroll is for players with a recorded result, and this save has none.
    EXPECT_FALSE(Shown(kChoice + "/Reroll"));
    EXPECT_FALSE(Game().State);
}

TEST_F(UIManagerTest, PickingAnOfferFliesItsRunnerInAndStartsTheRun) {
    StartGame();
    ASSERT_TRUE(Click("/Canvas/MainMenu/Start"));
    // Picking offer 1 makes the tribe left over, offer 0, the opponent. Both are read before the
    // click, so the checks do not depend on the list afterwards.
    const int target = LifeGame().tribeChoices[1];
    const int opponent = LifeGame().tribeChoices[0];
    ASSERT_TRUE(Click(kChoice + "/Offers/Offer1"));
    EXPECT_FALSE(Shown(kChoice));
    EXPECT_EQ(LifeGame().choicedTribe, target);
    EXPECT_EQ(LifeGame().opponentTribe, opponent);
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), target);
    EXPECT_TRUE(Shown("/Preview"));
    // The run may start only when the runner lands: after 20 frames it is still flying, after 40
    // it has arrived.
    Frames(20);
    EXPECT_FALSE(Game().State);  // still in flight
    Frames(20);
    EXPECT_FALSE(Shown("/Preview"));
    EXPECT_TRUE(Game().State);
    EXPECT_FALSE(Shown("/Canvas/MainMenu"));
    EXPECT_EQ(Crowd().ChibiCountValue(), 2);  // the leader and the target's runner
    // The enemy crowds wear the opponent's look.
    const engine::Sprite* opponentIcon = LifeGame().GetOpponentIcon();
    // Without this stop, a missing icon would equal a missing sprite and the loop below would
    // pass.
    ASSERT_NE(opponentIcon, nullptr);
    const auto crowds = engine::SceneManager::FindObjectsOfType<game::EnemyManager>();
    // Fixes the count as well, since a loop over no crowds would check nothing.
    ASSERT_EQ(crowds.size(), 2u);
    for (const game::EnemyManager* enemies : crowds) {
        // One enemy stands for its crowd; its picture sits on its own first child, hence the
        // second GetChild.
        const engine::Transform& first = enemies->GetTransform().GetChild(0);
        EXPECT_EQ(first.GetChild(0).GetGameObject().GetComponent<engine::SpriteRenderer>()->sprite.Get(), opponentIcon);
    }
}

}  // namespace
