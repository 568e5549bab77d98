/*
 * Plays the character selector through the whole game scene: objects are tapped by their scene
 * path, and the outcome is read back from texts, sprite names, the selector itself and the save
 * store. A test that needs earlier progress writes its keys first, then starts the game and opens
 * the panel. Purchases are compared both as shown on screen and as saved, because a restart must
 * find the same coins, price and unlocks. A character's name serves as its slot name and as its
 * unlock key.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/progression/ChibiSelector.h"
#include "game/progression/ChibiTable.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;
using game::GameManager;

const std::string kSelector = "/Canvas/Selector";
// Ends with a slash because a slot name follows directly, while kSelector has none and its
// children add their own.
const std::string kSlots = "/Canvas/Selector/Content/";

class ChibiSelectorTest : public testing_support::GameSceneTest {
protected:
    // The game with the selector open (its slots are built on the scene's first frame).
    void OpenSelector() {
        StartGame();
        // A failed ASSERT in a helper leaves only the helper, so the test body still runs on after
        // a failure here.
        ASSERT_TRUE(Click("/Canvas/MainMenu/Characters"));
        Frames(90);  // the camera zooms in, then the panel shows
        ASSERT_TRUE(Shown(kSelector));
    }
    static game::ChibiSelector& Selector() { return Get<game::ChibiSelector>("/Managers"); }
    static std::string LeaderLook() {
        // A renderer without a sprite gives an empty string, which fails the caller's comparison
        // instead of reading through null.
        const auto* body = At("/Crowd/Runners/Leader").GetComponentInChildren<engine::SpriteRenderer>()->sprite.Get();
        return body ? body->GetName() : std::string();
    }
    static bool Locked(const std::string& name) { return Shown(kSlots + name + "/Lock"); }
    static bool UnlockButtonsShown() { return Shown(kSelector + "/Buy") && Shown(kSelector + "/WatchAd"); }
    static bool FrameOn(const std::string& name) {
        // One border is moved between the slots, so a slot has the frame when the border is active
        // and is parented to that slot. A missing border counts as no frame.
        const engine::GameObject* border =
            Selector().selectedBorder ? &Selector().selectedBorder->GetGameObject() : nullptr;
        return border && border->ActiveSelf() &&
               border->GetTransform().GetParent() == &At(kSlots + name).GetTransform();
    }
};

TEST_F(ChibiSelectorTest, UntouchedStoreOpensOnlyTheFirstCharacterAtTheFirstPrice) {
    OpenSelector();
    EXPECT_FALSE(Locked("Momo"));
    for (const char* name : {"Peach", "Kiko", "Foxy", "Stella", "Sage", "Rin", "Yuki"})
        EXPECT_TRUE(Locked(name)) << name;
    EXPECT_EQ(TextOf(kSlots + "Peach/Name"), "Peach");
    EXPECT_EQ(Selector().Index(), 0);
    EXPECT_EQ(TextOf(kSelector + "/Buy/Cost"), "1000");
    EXPECT_FALSE(UnlockButtonsShown());
}

// A price below the first would let a damaged save pay the player for a character.
TEST_F(ChibiSelectorTest, SavedPriceBelowTheFirstCountsAsMissing) {
    SaveStore::SaveInt("chibiOpen", -5000);
    OpenSelector();
    EXPECT_EQ(TextOf(kSelector + "/Buy/Cost"), "1000");
    EXPECT_TRUE(LogContains("\"chibiOpen\" holds -5000"));
}

TEST_F(ChibiSelectorTest, PriceAtTheTopStaysThereAfterAPurchase) {
    // The saved price is 2147483547. A normal rise of 200 would pass the int limit of 2147483647,
    // so the new price has to stop at that limit.
    SaveStore::SaveInt("chibiOpen", 2147483647 - 100);
    OpenSelector();
    GameManager::Instance().Coin = 2147483647;
    ASSERT_TRUE(Click(kSlots + "Peach"));
    ASSERT_TRUE(Click(kSelector + "/Buy"));
    EXPECT_EQ(SaveStore::LoadInt("chibiOpen"), 2147483647);
}

TEST_F(ChibiSelectorTest, LockedSlotIsOnlySelectedAndUnlockedSlotReskinsTheCrowd) {
    OpenSelector();
    ASSERT_TRUE(Click(kSlots + "Kiko"));
    EXPECT_TRUE(FrameOn("Kiko"));
    EXPECT_TRUE(UnlockButtonsShown());
    EXPECT_EQ(LeaderLook(), "chibi01");  // the crowd and the menus stay as they were
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/Characters/Picture"), "chibi01");

    // Another tap while the frame pulses starts the pulse again from scale 1.
    Frames(10);
    engine::Transform& frame = *Selector().selectedBorder;
    EXPECT_GT(frame.GetLocalScale().x, 1.0f);
    ASSERT_TRUE(Click(kSlots + "Momo"));
    EXPECT_FLOAT_EQ(frame.GetLocalScale().x, 1.0f);
    EXPECT_TRUE(FrameOn("Momo"));
    EXPECT_FALSE(UnlockButtonsShown());
    EXPECT_EQ(SaveStore::LoadInt("selectedChibi"), 0);
}

TEST_F(ChibiSelectorTest, CoinPricesRiseByTwoHundredAndAnAdUnlockLeavesThePrice) {
    SaveStore::SaveInt("coin", 1000);
    OpenSelector();
    ASSERT_TRUE(Click(kSlots + "Peach"));
    ASSERT_TRUE(Click(kSelector + "/Buy"));  // exactly the price
    EXPECT_EQ(GameManager::Instance().Coin, 0);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 0);  // a restart now cannot give the price back
    EXPECT_FALSE(Locked("Peach"));
    EXPECT_TRUE(SaveStore::KeyExists("Peach"));
    // The first price of 1000 plus 200; the text on the button below must show the same number.
    EXPECT_EQ(SaveStore::LoadInt("chibiOpen"), 1200);
    EXPECT_EQ(TextOf(kSelector + "/Buy/Cost"), "1200");
    EXPECT_EQ(LeaderLook(), "chibi02");  // bought and selected
    EXPECT_EQ(SaveStore::LoadInt("selectedChibi"), 1);
    EXPECT_EQ(TextOf("/Canvas/Hud/Coin/Value"), "0");
    EXPECT_FALSE(UnlockButtonsShown());

    ASSERT_TRUE(Click(kSlots + "Kiko"));
    ASSERT_TRUE(Click(kSelector + "/WatchAd"));
    CloseAd();
    EXPECT_TRUE(Locked("Kiko"));  // closed early: still locked
    // Kiko is still the selected slot after the closed ad, so the button works again without
    // another tap on the slot.
    ASSERT_TRUE(Click(kSelector + "/WatchAd"));
    WatchAd();
    EXPECT_FALSE(Locked("Kiko"));
    EXPECT_TRUE(SaveStore::KeyExists("Kiko"));
    EXPECT_EQ(SaveStore::LoadInt("chibiOpen"), 1200);
    EXPECT_EQ(LeaderLook(), "chibi03");

    // 1199 coins are one short of the next price.
    GameManager::Instance().Coin = 1199;
    ASSERT_TRUE(Click(kSlots + "Foxy"));
    ASSERT_TRUE(Click(kSelector + "/Buy"));
    EXPECT_EQ(TextOf("/Canvas/Notice"), "Not enough coin");
    EXPECT_EQ(GameManager::Instance().Coin, 1199);
    EXPECT_TRUE(Locked("Foxy"));
    GameManager::Instance().Coin = 1200;
    // The refused purchase left Foxy selected, so one more coin is enough: 1200 is paid and the
    // price goes to 1400.
    ASSERT_TRUE(Click(kSelector + "/Buy"));
    EXPECT_FALSE(Locked("Foxy"));
    EXPECT_EQ(SaveStore::LoadInt("chibiOpen"), 1400);
}

TEST_F(ChibiSelectorTest, RestartShowsTheSavedSelectionWithoutReskinning) {
    SaveStore::SaveBool("Stella", true);
    // Stella has index 4, counting Momo as 0, and her look is numbered one higher, chibi05. Her
    // own key is saved as well, so the selection points at an unlocked character.
    SaveStore::SaveInt("selectedChibi", 4);
    StartGame();
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/Characters/Picture"), "chibi05");
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/More/Picture"), "chibi05_illust");
    EXPECT_EQ(SpriteNameOf("/Canvas/Bonus/Picture"), "chibi05");
    // The menu pictures follow the saved index at start, but the runners keep the first look until
    // a tap or an unlock changes it.
    EXPECT_EQ(LeaderLook(), "chibi01");

    // An index the roster no longer has falls back to the first character.
    SaveStore::SaveInt("selectedChibi", 42);
    StartGame();
    EXPECT_EQ(Selector().Index(), 0);
    EXPECT_EQ(SpriteNameOf("/Canvas/MainMenu/Characters/Picture"), "chibi01");
    EXPECT_EQ(SaveStore::LoadInt("selectedChibi"), 0);
    EXPECT_TRUE(LogContains("is not in the roster"));
}

}  // namespace
