/*
 * Plays the end of a run in the game scene, from the completion panel to the next stage. A test
 * saves its starting values, starts the game, and uses Finish to set the run's results and open
 * the panel. NEXT on the card view pays the coins and leads to the unlock view, where a bar fills;
 * a partial bar offers the next level, a full one offers a character to claim or decline. Results
 * are checked both on screen and in SaveStore, and waits are counted in frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SpriteLibrary.h"
#include "engine/content/Resources.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;
using game::GameManager;
using game::LifeGameDataManager;
using game::UIManager;

const std::string kCompleted = "/Canvas/Completed";
const std::string kCardView = "/Canvas/Completed/CardView";
const std::string kUnlock = "/Canvas/Completed/UnlockView";

class CompletionFlowTest : public testing_support::GameSceneTest {
protected:
    // Fetched at each use instead of kept, since several tests reload the scene partway through.
    static GameManager& Game() { return GameManager::Instance(); }
    static LifeGameDataManager& LifeGame() { return *LifeGameDataManager::Instance(); }
    static engine::Sprite* NamedSprite(const std::string& name) { return engine::SpriteLibrary::Find(name); }
    // A finished run with `walls` walls broken and `coins` picked up, ending in the panel.
    static void Finish(bool won, int walls, int coins, engine::Sprite* card = nullptr) {
        Game().WallCount = walls;
        Game().TempCoin = coins;
        UIManager::Instance().ShowCompletedPanel(won, card);
    }
    // The fill drawn on screen, which trails the saved "fillAmount": the save jumps to the new
    // value at the click while the picture moves there over time.
    static float Bar() { return Get<engine::Image>(kUnlock + "/Reveal").GetFillAmount(); }
};

TEST_F(CompletionFlowTest, AFailedFinishShowsTheFallbackAndRetriesTheTarget) {
    SaveStore::SaveInt("stage", 4);
    StartGame();
    Finish(false, 0, 0);
    EXPECT_TRUE(Shown(kCompleted));
    EXPECT_TRUE(Shown(kCardView));
    EXPECT_FALSE(Shown(kUnlock));
    EXPECT_EQ(TextOf(kCardView + "/Level"), "STAGE : 04");
    EXPECT_EQ(SpriteNameOf(kCardView + "/Card"), "lifegame_first");
    // The panel shows the stage just played, while the save already holds the following one, even
    // after a lost run.
    EXPECT_EQ(SaveStore::LoadInt("stage"), 5);
    EXPECT_EQ(SaveStore::LoadBool("isGameOver"), true);
    EXPECT_TRUE(game::ChibiManager::Instance().isGameOver);
}

TEST_F(CompletionFlowTest, AWonRunShowsItsCardAndRecordsTheTargetAfterAFifthOfASecond) {
    StartGame();
    LifeGame().choicedTribe = 1;
    Finish(true, 0, 0, NamedSprite("tribe_wizard_card"));
    EXPECT_EQ(SpriteNameOf(kCardView + "/Card"), "tribe_wizard_card");
    EXPECT_FALSE(SaveStore::KeyExists("isTribeCompleted"));
    // A fifth of a second is 12 frames; two more leave a margin.
    Frames(14);
    EXPECT_EQ(SaveStore::LoadBool("isTribeCompleted"), true);
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), 1);
    // Either a missing key or a stored false passes. The existence check comes first so that an
    // absent value is not dereferenced.
    EXPECT_FALSE(SaveStore::KeyExists("isGameOver") && *SaveStore::LoadBool("isGameOver"));
}

TEST_F(CompletionFlowTest, ARestartInsideTheWaitStillRecordsTheTarget) {
    StartGame();
    LifeGame().choicedTribe = 2;
    Finish(true, 0, 0, NamedSprite("tribe_elf_card"));
    // A panel whose NEXT only has the life route restarts at once.
    Get<engine::Button>(kCardView + "/Next").onClick.calls.clear();
    // No frame has run since Finish, so the delayed record is still pending when the restart
    // begins.
    ASSERT_TRUE(Click(kCardView + "/Next"));
    Frames(2);  // the scene reloads at the end of this frame
    EXPECT_FALSE(Shown(kCompleted));
    EXPECT_EQ(SaveStore::LoadBool("isTribeCompleted"), true);
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), 2);
    EXPECT_EQ(SaveStore::LoadFloat("fillAmount"), 0.0f);
    EXPECT_TRUE(LifeGame().isTribeCompleted);  // the reloaded scene is in the job phase
}

TEST_F(CompletionFlowTest, NextPaysTheRunsCoinsAndFillsTheUnlockBar) {
    SaveStore::SaveInt("coin", 40);
    SaveStore::SaveFloat("fillAmount", 0.5f);
    StartGame();
    Finish(false, 10, 7);
    ASSERT_TRUE(Click(kCardView + "/Next"));
    EXPECT_FALSE(Shown(kCardView));
    EXPECT_TRUE(Shown(kUnlock));
    EXPECT_EQ(TextOf(kUnlock + "/Progress"), "65.0%");  // at once, while the bar moves
    EXPECT_EQ(TextOf(kUnlock + "/Coins/Amount"), "7");
    EXPECT_EQ(Game().Coin, 47);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 47);
    // Ten walls add 0.15 to the saved 0.5.
    EXPECT_FLOAT_EQ(*SaveStore::LoadFloat("fillAmount"), 0.65f);  // the same press does not reset it
    EXPECT_EQ(SpriteNameOf(kUnlock + "/Reveal"), "chibi02");      // the next character to earn
    EXPECT_EQ(SpriteNameOf(kUnlock + "/Silhouette"), "chibi02");
    EXPECT_FALSE(Shown(kUnlock + "/NextLevel"));
    // The bar is caught in motion after a third of a second, and 30 frames later it has settled.
    // The button to go on stays hidden until then.
    Frames(20);
    EXPECT_GT(Bar(), 0.5f);
    EXPECT_LT(Bar(), 0.65f);
    Frames(30);
    EXPECT_FLOAT_EQ(Bar(), 0.65f);
    EXPECT_TRUE(Shown(kUnlock + "/NextLevel"));
    EXPECT_FALSE(Shown(kUnlock + "/Claim"));

    ASSERT_TRUE(Click(kUnlock + "/NextLevel"));
    Frames(2);
    EXPECT_EQ(Game().Stage, 2);
    // Still 47: the reload does not pay the run's 7 coins a second time.
    EXPECT_EQ(Game().Coin, 47);
    EXPECT_FLOAT_EQ(*SaveStore::LoadFloat("fillAmount"), 0.65f);  // carried to the next completion
}

// The card view says what the run earned, counting up; the coins join the balance only when
// the player goes on.
TEST_F(CompletionFlowTest, TheCardViewCountsUpTheRunsCoinsWithoutPayingThem) {
    const std::string earned = kCardView + "/Earned/Amount";
    SaveStore::SaveInt("coin", 100);
    StartGame();
    Finish(true, 0, 40);
    EXPECT_EQ(TextOf(earned), "+0");
    Frames(24);  // half of the 0.8 s count
    EXPECT_EQ(TextOf(earned), "+20");
    // Together with the 24 frames before, this makes 0.9 s, just past the end of the count.
    Frames(30);
    EXPECT_EQ(TextOf(earned), "+40");
    EXPECT_EQ(Game().Coin, 100);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 100);

    ASSERT_TRUE(Click(kCardView + "/Next"));
    // The 40 earned coins join the saved 100 at the click, not when the count ends.
    EXPECT_EQ(Game().Coin, 140);
}

TEST_F(CompletionFlowTest, AFullBarOffersTheCharacter) {
    struct Case {
        float saved;
        int walls;
        const char* text;
        bool full;
    };
    // The last two cases overshoot and must stop at full: at 0.015 per wall, 0.99 with one wall
    // would be 1.005, and 0.9 with forty would be 1.5.
    const Case cases[] = {
        {0.0f, 0, "0.0%", false}, {0.105f, 0, "10.5%", false}, {0.99f, 1, "100.0%", true}, {0.9f, 40, "100.0%", true}};
    for (const Case& c : cases) {
        SaveStore::SaveFloat("fillAmount", c.saved);
        StartGame();
        Finish(false, c.walls, 0);
        ASSERT_TRUE(Click(kCardView + "/Next"));
        EXPECT_EQ(TextOf(kUnlock + "/Progress"), c.text);
        EXPECT_EQ(TextOf(kUnlock + "/Heading"), "NEXT CHARACTER") << "while the bar fills, " << c.text;
        Frames(50);
        EXPECT_EQ(Shown(kUnlock + "/NextLevel"), !c.full) << c.text;
        EXPECT_EQ(Shown(kUnlock + "/Claim"), c.full) << c.text;
        // The heading tells of a new character only once one is unlocked.
        EXPECT_EQ(TextOf(kUnlock + "/Heading"), c.full ? "NEW CHARACTER!" : "NEXT CHARACTER") << c.text;
        if (!c.full) continue;
        // Both full cases name the same character, because neither claims nor declines it and so
        // it remains the next to earn.
        EXPECT_EQ(TextOf(kUnlock + "/Progress"), "PEACH UNLOCKED!");
        EXPECT_FLOAT_EQ(*SaveStore::LoadFloat("fillAmount"), 1.0f);
        EXPECT_FALSE(Shown(kUnlock + "/ClaimNoThanks"));
        Frames(95);  // the decline follows 1.5 s later
        EXPECT_TRUE(Shown(kUnlock + "/ClaimNoThanks"));
    }
}

TEST_F(CompletionFlowTest, ClaimingGrantsTheCharacterAndDecliningClearsIt) {
    SaveStore::SaveFloat("fillAmount", 0.99f);
    StartGame();
    Finish(false, 1, 0);
    ASSERT_TRUE(Click(kCardView + "/Next"));
    Frames(75);  // the claim appears once the bar has filled and takes taps a moment later
    ASSERT_TRUE(Click(kUnlock + "/Claim"));
    // An ad closed early grants nothing, and the claim can be pressed again.
    CloseAd();
    EXPECT_FALSE(SaveStore::KeyExists("Peach"));
    ASSERT_TRUE(Click(kUnlock + "/Claim"));
    WatchAd();
    EXPECT_TRUE(SaveStore::KeyExists("Peach"));
    // Two keys record the outcome: "Peach" means owned, "PeachisClear" means the stages no longer
    // work towards her. Claiming sets both; declining, in the next test, sets only the second.
    EXPECT_TRUE(SaveStore::KeyExists("PeachisClear"));
    EXPECT_EQ(SaveStore::LoadInt("selectedChibi"), 1);
    EXPECT_EQ(SaveStore::LoadFloat("fillAmount"), 0.0f);
    EXPECT_TRUE(Shown(kCompleted));  // the player leaves with NO THANKS

    ASSERT_TRUE(Click(kUnlock + "/ClaimNoThanks"));
    Frames(2);
    EXPECT_FALSE(Shown(kCompleted));
    // Peach is cleared: the stages now earn the third character.
    EXPECT_EQ(game::ChibiManager::Instance().GetStageChibi().Name, "Kiko");
}

TEST_F(CompletionFlowTest, DecliningTheCharacterClearsItWithoutUnlocking) {
    SaveStore::SaveFloat("fillAmount", 0.99f);
    StartGame();
    Finish(false, 1, 0);
    ASSERT_TRUE(Click(kCardView + "/Next"));
    // 150 frames is 2.5 s, enough for the bar, which settles within 50 frames, and the 1.5 s (90
    // frames) before the decline appears.
    Frames(150);
    ASSERT_TRUE(Click(kUnlock + "/ClaimNoThanks"));
    Frames(2);
    EXPECT_TRUE(SaveStore::KeyExists("PeachisClear"));
    EXPECT_FALSE(SaveStore::KeyExists("Peach"));
    EXPECT_EQ(SaveStore::LoadFloat("fillAmount"), 0.0f);
}

TEST_F(CompletionFlowTest, PremiumGradeIsSavedOnlyWhenTheAdIsWatched) {
    // The order matters: watching the ad saves "card03_Premium", so a declined pass run afterwards
    // would find the key already there.
    for (const bool watch : {false, true}) {
        // Saved again on each pass, because reaching the completion panel moves the stage on and
        // the picture expected below belongs to stage 3.
        SaveStore::SaveInt("stage", 3);
        StartGame();
        UIManager::Instance().ShowPremiumPanel();
        EXPECT_EQ(SpriteNameOf("/Canvas/Premium/Picture"), "card03_Premium");
        EXPECT_FALSE(Shown("/Canvas/Premium/PremiumNoThanks"));
        Frames(95);
        EXPECT_TRUE(Shown("/Canvas/Premium/PremiumNoThanks"));
        if (watch) {
            ASSERT_TRUE(Click("/Canvas/Premium/PremiumAD"));
            WatchAd();
        } else {
            ASSERT_TRUE(Click("/Canvas/Premium/PremiumNoThanks"));
        }
        EXPECT_FALSE(Shown("/Canvas/Premium"));
        EXPECT_EQ(SaveStore::KeyExists("card03_Premium"), watch);
        // Either way the card goes on to the completion panel.
        Frames(90);
        EXPECT_TRUE(Shown(kCompleted)) << watch;
    }
}

}  // namespace
