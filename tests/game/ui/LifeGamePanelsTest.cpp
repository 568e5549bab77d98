#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;
using game::ChibiManager;
using game::GameManager;
using game::LifeGameDataManager;

const std::string kChoice = "/Canvas/Choice";
const std::string kStart = "/Canvas/MainMenu/Start";

class LifeGamePanelsTest : public testing_support::GameSceneTest {
protected:
    static LifeGameDataManager& LifeGame() { return *LifeGameDataManager::Instance(); }
    static ChibiManager& Crowd() { return ChibiManager::Instance(); }
    static std::string Card(int i) { return kChoice + "/Offers/Offer" + std::to_string(i); }
    // A lost run towards tribe `tribe` (and job `job` unless -1) is being retried.
    static void SaveRetry(int tribe, int job) {
        SaveStore::SaveInt("choicedTribe", tribe);
        // With -1 the job keys are left as they are, not cleared, so within one test a case
        // without a job has to come before a case with one.
        if (job != -1) {
            SaveStore::SaveInt("choicedJob", job);
            SaveStore::SaveBool("isTribeCompleted", true);
        }
        SaveStore::SaveBool("isGameOver", true);
    }
};

TEST_F(LifeGamePanelsTest, JobPhaseOffersTwoJobsInTheTribesColour) {
    SaveStore::SaveInt("choicedTribe", 3);
    SaveStore::SaveBool("isTribeCompleted", true);
    StartGame();
    ASSERT_TRUE(Click(kStart));
    EXPECT_EQ(TextOf(kChoice + "/Title"), "Choice Target Job");
    const game::TribeData& dwarves = *LifeGame().Tribe(3);
    ASSERT_EQ(LifeGame().jobChoices.size(), 2u);
    // No job of this tribe is recorded as done, so the first one leads. The entries are indexes
    // into the tribe's jobs, not jobs themselves.
    EXPECT_EQ(LifeGame().jobChoices[0], 0);
    for (int i = 0; i < 2; ++i) {
        const game::Job& job = dwarves.jobs[static_cast<size_t>(LifeGame().jobChoices[static_cast<size_t>(i)])];
        EXPECT_EQ(Get<engine::Image>(Card(i)).color, dwarves.tribeColor);
        EXPECT_EQ(TextOf(Card(i) + "/Face/Name"), job.jobName);
        EXPECT_EQ(SpriteOf(Card(i) + "/Face/Icon"), job.jobIcon.Get());
        EXPECT_FALSE(Shown(Card(i) + "/Done"));
    }
    // The card at the end of the road already shows the won tribe.
    EXPECT_EQ(Crowd().GetCardSprite(), dwarves.tribeImage.Get());

    ASSERT_TRUE(Click(Card(0)));
    EXPECT_EQ(LifeGame().choicedJob, 0);
    EXPECT_EQ(SaveStore::LoadInt("choicedJob"), 0);
    // The run starts only after the picked runner has flown in; 40 frames, about 0.67 s, outlast
    // the flight.
    Frames(40);
    EXPECT_TRUE(GameManager::Instance().State);
    EXPECT_EQ(LifeGame().GetJobIcon(), dwarves.jobs[0].jobIcon.Get());
}

TEST_F(LifeGamePanelsTest, ATribeWithEveryJobDoneShowsItsMark) {
    const nlohmann::json none = {{"jobComplete", {false, false, false, false}}};
    SaveStore::SaveRecords("processDatas",
                           nlohmann::json::array({{{"jobComplete", {true, true, true, true}}}, none, none, none}));
    StartGame();
    // The least advanced tribe leads; the done one can only come second, at random.
    for (int opening = 0; opening < 50 && (LifeGame().tribeChoices.empty() || LifeGame().tribeChoices[1] != 0);
         ++opening) {
        game::UIManager::Instance().SetFirstChoicePanel();
    }
    ASSERT_EQ(LifeGame().tribeChoices[1], 0);
    EXPECT_EQ(LifeGame().tribeChoices[0], 1);
    EXPECT_TRUE(Shown(Card(1) + "/Done"));
    EXPECT_FALSE(Shown(Card(0) + "/Done"));
}

TEST_F(LifeGamePanelsTest, ARetryContinuesAtOnceWithOneRunnerMorePerChosenIndex) {
    struct Case {
        int tribe, job, teamSize;
        int atMenu, atStart;  // runners in the crowd
    };
    // The bought team, one runner more per chosen index on the first frame, one more at the
    // start: the retry's runners come on top of the team, whatever its size. The save carries
    // over from case to case, so the tribe retries come before the job's.
    const Case cases[] = {{1, -1, 1, 2, 3}, {1, -1, 3, 4, 5}, {1, 2, 1, 3, 4}, {1, 2, 3, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.job << ", team size " << c.teamSize);
        SaveRetry(c.tribe, c.job);
        SaveStore::SaveInt("tesmSize", c.teamSize);
        StartGame();
        EXPECT_EQ(Crowd().ChibiCountValue(), c.atMenu);
        ASSERT_TRUE(Click(kStart));
        EXPECT_FALSE(Shown(kChoice));  // no panel: the same target again
        EXPECT_TRUE(GameManager::Instance().State);
        EXPECT_EQ(Crowd().ChibiCountValue(), c.atStart);
        const engine::Sprite* opponent = LifeGame().GetOpponentIcon();
        ASSERT_NE(opponent, nullptr);
        for (const game::EnemyManager* enemies : engine::SceneManager::FindObjectsOfType<game::EnemyManager>()) {
            const engine::Transform& first = enemies->GetTransform().GetChild(0);
            EXPECT_EQ(first.GetChild(0).GetGameObject().GetComponent<engine::SpriteRenderer>()->sprite.Get(), opponent);
        }
    }
}

// The retry test saves the same tribe but also isGameOver. Without that flag the crowd is the
// leader alone and the start opens the choice panel.
TEST_F(LifeGamePanelsTest, ANormalStartAddsNoRunnerAndMakesNoBonusOffer) {
    SaveStore::SaveInt("choicedTribe", 1);  // a target, but the last run was not lost
    StartGame();
    EXPECT_EQ(Crowd().ChibiCountValue(), 1);
    EXPECT_FALSE(Shown("/Canvas/Bonus"));
    ASSERT_TRUE(Click(kStart));
    EXPECT_TRUE(Shown(kChoice));
}

TEST_F(LifeGamePanelsTest, BonusOfferAfterALostRunGivesFiftyRunnersForAnAd) {
    // About one start in three offers it; find a start that does.
    bool offered = false;
    for (uint32_t seed = 1; seed < 40 && !offered; ++seed) {
        // Saved again for each attempt, so that every start follows a lost run. The seed is set
        // before StartGame because the offer is decided during the start; fixed seeds also make
        // the search repeatable.
        SaveRetry(0, -1);
        engine::Random::Seed(seed);
        StartGame();
        offered = Shown("/Canvas/Bonus");
    }
    ASSERT_TRUE(offered);
    EXPECT_EQ(SpriteNameOf("/Canvas/Bonus/Picture"), "tribe_knight");  // the target's look
    EXPECT_FALSE(Shown("/Canvas/Bonus/BonusNoThanks"));
    // The refusal button is held back at first; 95 frames are about 1.6 s.
    Frames(95);
    EXPECT_TRUE(Shown("/Canvas/Bonus/BonusNoThanks"));
    // Counted here because the retry has already added a runner, and only the bonus itself is to
    // be measured.
    const int before = Crowd().ChibiCountValue();
    ASSERT_TRUE(Click("/Canvas/Bonus/BonusAD"));
    // An ad closed early pays nothing and leaves the offer open, so the second click can still
    // earn the 50.
    CloseAd();
    EXPECT_EQ(Crowd().ChibiCountValue(), before);
    EXPECT_TRUE(Shown("/Canvas/Bonus"));
    ASSERT_TRUE(Click("/Canvas/Bonus/BonusAD"));
    WatchAd();
    EXPECT_EQ(Crowd().ChibiCountValue(), before + 50);
    EXPECT_FALSE(Shown("/Canvas/Bonus"));
}

TEST_F(LifeGamePanelsTest, RerollIsOfferedOnceAResultIsRecordedAndOncePerOpening) {
    SaveStore::SaveBool("isFirstFinished", true);
    StartGame();
    ASSERT_TRUE(Click(kStart));
    ASSERT_TRUE(Shown(kChoice + "/Reroll"));
    Frames(30);  // the offer takes taps a moment after the panel opens
    ASSERT_TRUE(Click(kChoice + "/Reroll"));
    CloseAd();
    EXPECT_TRUE(Shown(kChoice + "/Reroll"));  // closed early: still there
    ASSERT_TRUE(Click(kChoice + "/Reroll"));
    WatchAd();
    EXPECT_FALSE(Shown(kChoice + "/Reroll"));
    EXPECT_TRUE(Shown(kChoice));
    const auto& offers = LifeGame().tribeChoices;
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_NE(offers[0], offers[1]);
    EXPECT_EQ(TextOf(kChoice + "/Offers/Offer1/Face/Name"), LifeGame().Tribe(offers[1])->tribeName);
}

}  // namespace
