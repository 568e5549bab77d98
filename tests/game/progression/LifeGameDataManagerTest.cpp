/*
 * Tests the manager that carries the player's tribe and job choice from one run to the next,
 * without loading the game scene. The fixture builds a small tribe table, creates a manager on it,
 * and imitates a new launch by destroying that manager and creating another on the same save
 * store. A cycle has two phases: a won run first records the tribe, then a later one completes a
 * job and clears the saved choice. Tests therefore compare two states that can differ, the
 * manager's fields and the saved keys.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SaveStore;
using game::LifeGameDataManager;

// Four tribes of four jobs, each with its own icon and picture sprites.
class LifeGameDataManagerTest : public testing_support::EngineTest {
protected:
    static constexpr int kTribes = 4;
    static constexpr int kJobs = 4;

    void SetUp() override {
        EngineTest::SetUp();
        for (int t = 0; t < kTribes; ++t) {
            tribes_[t].tribeIcon = &tribeIcons_[t];
            tribes_[t].tribeImage = &tribeImages_[t];
            tribes_[t].jobs.resize(kJobs);
            for (int j = 0; j < kJobs; ++j) {
                tribes_[t].jobs[static_cast<size_t>(j)].jobIcon = &jobIcons_[t][j];
                tribes_[t].jobs[static_cast<size_t>(j)].jobImage = &jobImages_[t][j];
            }
        }
    }

    // A manager created as a scene creates it: fields first, then its creation step.
    LifeGameDataManager& Start(int tribeCount = kTribes) {
        engine::GameObject& object = engine::GameObject::Create("LifeGame");
        // While the object is inactive, the creation step waits. Adding the component to an active
        // object would run that step with an empty tribe list.
        object.SetActive(false);
        auto& manager = object.AddComponent<LifeGameDataManager>();
        for (int t = 0; t < tribeCount; ++t) manager.tribeDatas.emplace_back(&tribes_[t]);
        manager.firstIllust = &first_;
        object.SetActive(true);
        return manager;
    }
    // The next start of the game on the same save store.
    LifeGameDataManager& Restart() {
        // A reference returned by an earlier Start or Restart must not be used after this, because
        // its object is destroyed. With no live manager this acts as a first start, which lets
        // loops call it from their first case on.
        if (LifeGameDataManager* live = LifeGameDataManager::Instance()) engine::Destroy(live->GetGameObject());
        // Gives the destroyed manager a frame to go away before the new one takes its place as the
        // instance.
        Frames(1);
        return Start();
    }
    // Takes any number of records of any length, so a test can also save lists that are too short
    // or too long for the table.
    static void SaveProgress(const std::vector<std::vector<bool>>& flags) {
        nlohmann::json records = nlohmann::json::array();
        for (const auto& f : flags) records.push_back({{"jobComplete", f}});
        SaveStore::SaveRecords("processDatas", records);
    }
    // Reads the store and not the manager's memory, so it proves that a change was really saved. A
    // tribe index past the saved list throws from at() and fails the test.
    static std::vector<bool> SavedFlags(int tribe) {
        return SaveStore::LoadRecords("processDatas")
            ->at(static_cast<size_t>(tribe))["jobComplete"]
            .get<std::vector<bool>>();
    }

    std::array<game::TribeData, kTribes> tribes_;
    // Each icon and picture is a separate object, so comparing addresses tells exactly which one
    // the manager returned, although the sprites have no names.
    engine::Sprite tribeIcons_[kTribes], tribeImages_[kTribes], first_;
    engine::Sprite jobIcons_[kTribes][kJobs], jobImages_[kTribes][kJobs];
};

TEST_F(LifeGameDataManagerTest, FreshInstallHasNoChoiceAndCreatesTheProgressOnce) {
    LifeGameDataManager& manager = Start();
    EXPECT_EQ(LifeGameDataManager::Instance(), &manager);
    // -1 means that nothing is chosen, for the tribe and job indexes of both sides.
    EXPECT_EQ(manager.choicedTribe, -1);
    EXPECT_EQ(manager.choicedJob, -1);
    EXPECT_EQ(manager.opponentTribe, -1);
    EXPECT_EQ(manager.opponentJob, -1);
    EXPECT_FALSE(manager.isTribeCompleted);
    EXPECT_FALSE(manager.isFirstFinished);
    ASSERT_TRUE(SaveStore::KeyExists("processDatas"));
    // The first start has already written one record for each tribe, with a false flag for each
    // job.
    EXPECT_EQ(SaveStore::LoadRecords("processDatas")->size(), 4u);
    EXPECT_EQ(SavedFlags(3), std::vector<bool>(4, false));

    // The next start reads the saved list instead of building a new one.
    SaveProgress({{true, false, false, false}, {}, {}, {}});
    // The progress was saved before this restart because the list is read at start. Tribe 0 then
    // counts one job, and the three empty lists grow to four false flags.
    LifeGameDataManager& again = Restart();
    EXPECT_EQ(again.CheckJobCompleted(0), 1);
    EXPECT_EQ(again.processDatas[1].jobComplete, std::vector<bool>(4, false));  // padded
}

TEST_F(LifeGameDataManagerTest, FirstTribeOfferIsTheLeastAdvancedTribe) {
    struct Case {
        std::vector<std::vector<bool>> progress;
        int first;  // -1: any tribe
    };
    const std::vector<bool> none(4, false), all(4, true);
    const std::vector<bool> two = {true, true, false, false}, one = {false, true, false, false};
    // The rows have 0,0,0,0, then 4,2,1,1, then 4,4,4,4 completed jobs. The lowest count is
    // offered first and the lower index wins a tie, which gives tribe 0, then tribe 2. The last
    // row has no fixed answer.
    const Case cases[] = {
        {{none, none, none, none}, 0},
        {{all, two, one, one}, 2},   // the first of the two lowest counts
        {{all, all, all, all}, -1},  // nobody below four: a random tribe
    };
    for (const Case& c : cases) {
        SaveProgress(c.progress);
        LifeGameDataManager& manager = Restart();
        manager.SetTribeChoices();
        ASSERT_EQ(manager.tribeChoices.size(), 2u);
        if (c.first != -1) {
            EXPECT_EQ(manager.tribeChoices[0], c.first);
        }
        EXPECT_GE(manager.tribeChoices[0], 0);
        EXPECT_LT(manager.tribeChoices[0], 4);
        // The second offer is drawn at random, so the test can only ask that it is in range and
        // differs from the first.
        EXPECT_NE(manager.tribeChoices[1], manager.tribeChoices[0]);
        EXPECT_GE(manager.tribeChoices[1], 0);
        EXPECT_LT(manager.tribeChoices[1], 4);
    }
}

TEST_F(LifeGameDataManagerTest, FirstJobOfferIsTheFirstJobNotAuthoredComplete) {
    // These flags sit in the tribe table itself and are separate from the saved progress. With
    // jobs 0 and 1 marked, the first job offered is index 2.
    tribes_[1].jobs[0].isComplete = true;
    tribes_[1].jobs[1].isComplete = true;
    LifeGameDataManager& manager = Start();
    // The job offers come from the chosen tribe, so it has to be set before SetJobChoices.
    manager.choicedTribe = 1;
    manager.SetJobChoices();
    ASSERT_EQ(manager.jobChoices.size(), 2u);
    EXPECT_EQ(manager.jobChoices[0], 2);
    EXPECT_NE(manager.jobChoices[1], 2);

    for (auto& job : tribes_[1].jobs) job.isComplete = true;  // all complete: a random first
    manager.SetJobChoices();
    EXPECT_NE(manager.jobChoices[0], manager.jobChoices[1]);

    manager.RerollJobChoices();
    ASSERT_EQ(manager.jobChoices.size(), 2u);
    EXPECT_NE(manager.jobChoices[0], manager.jobChoices[1]);
}

TEST_F(LifeGameDataManagerTest, PickingAnOfferMakesTheOtherTheOpponent) {
    LifeGameDataManager& manager = Start();
    manager.tribeChoices = {2, 3};
    // The argument is a position in the offers, not a tribe index: position 0 of {2, 3} picks
    // tribe 2 and leaves tribe 3 as the opponent. Picking position 1 swaps the two.
    manager.SetTribeIdx(0);
    EXPECT_EQ(manager.choicedTribe, 2);
    EXPECT_EQ(manager.opponentTribe, 3);
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), 2);
    manager.SetTribeIdx(1);
    EXPECT_EQ(manager.choicedTribe, 3);
    EXPECT_EQ(manager.opponentTribe, 2);

    // The offers are in reverse order on purpose: position 1 holds job 0, so mixing up position
    // and job index would show.
    manager.jobChoices = {1, 0};
    manager.SetJobIdx(1);
    EXPECT_EQ(manager.choicedJob, 0);
    EXPECT_EQ(manager.opponentJob, 1);
    EXPECT_EQ(SaveStore::LoadInt("choicedJob"), 0);
}

TEST_F(LifeGameDataManagerTest, AWonTribeRunRecordsTheTribe) {
    LifeGameDataManager& manager = Start();
    // No job is chosen yet, so the win counts for the tribe and the job flags below must all stay
    // false.
    manager.choicedTribe = 2;
    manager.SaveCompleteData();
    EXPECT_EQ(SaveStore::LoadBool("isTribeCompleted"), true);
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), 2);
    EXPECT_EQ(SaveStore::LoadBool("isFirstFinished"), true);
    EXPECT_EQ(SaveStore::LoadBool("isGameOver"), false);
    EXPECT_EQ(SaveStore::LoadRecords("tribeDatas")->size(), 4u);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(SavedFlags(t), std::vector<bool>(4, false));

    // The next start is in the job phase of tribe 2.
    LifeGameDataManager& next = Restart();
    EXPECT_TRUE(next.isTribeCompleted);
    EXPECT_EQ(next.choicedTribe, 2);
    // In the job phase the won tribe's picture is both the start card and the picture for a failed
    // run.
    EXPECT_EQ(next.GetStartCardImg(), &tribeImages_[2]);
    EXPECT_EQ(next.GetFailedImage(), &tribeImages_[2]);
}

TEST_F(LifeGameDataManagerTest, AWonJobRunCompletesTheJobAndEndsTheCycle) {
    LifeGameDataManager& manager = Start();
    manager.choicedTribe = 2;
    manager.choicedJob = 1;
    // Puts the manager in the job phase directly, without playing the tribe run first. The win
    // must then set flag 1 of record 2.
    manager.isTribeCompleted = true;
    manager.SaveCompleteData();
    EXPECT_EQ(SavedFlags(2), (std::vector<bool>{false, true, false, false}));
    // The saved choice is cleared for the next launch, while the fields in memory keep theirs.
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), -1);
    EXPECT_EQ(SaveStore::LoadInt("choicedJob"), -1);
    EXPECT_EQ(SaveStore::LoadBool("isTribeCompleted"), false);
    EXPECT_FALSE(manager.isTribeCompleted);
    EXPECT_EQ(manager.choicedTribe, 2);  // in memory until the scene reloads
    EXPECT_EQ(manager.choicedJob, 1);

    // Without a chosen tribe a win records nothing.
    SaveStore::SaveBool("isFirstFinished", false);
    manager.choicedTribe = -1;
    manager.SaveCompleteData();
    // The key was set to false just before this call, so a write by SaveCompleteData would show up
    // as true.
    EXPECT_EQ(SaveStore::LoadBool("isFirstFinished"), false);
}

TEST_F(LifeGameDataManagerTest, PicturesAndIconsFollowThePhase) {
    LifeGameDataManager& manager = Start();
    struct Case {
        int tribe, job;
        bool tribeWon;
        const engine::Sprite *icon, *wonImage, *failedImage, *startCard;
    };
    // The rows are no choice, a chosen tribe, and a chosen job after the tribe was won. The failed
    // picture stays one step behind the won one: in the tribe phase it is the first picture, in
    // the job phase the tribe's.
    const Case cases[] = {
        {-1, -1, false, nullptr, &first_, &first_, &first_},
        {1, -1, false, &tribeIcons_[1], &tribeImages_[1], &first_, &tribeImages_[1]},
        {1, 3, true, &jobIcons_[1][3], &jobImages_[1][3], &tribeImages_[1], &tribeImages_[1]},
    };
    for (const Case& c : cases) {
        manager.choicedTribe = c.tribe;
        manager.choicedJob = c.job;
        manager.isTribeCompleted = c.tribeWon;
        EXPECT_EQ(manager.GetJobIcon(), c.icon) << c.tribe << "," << c.job;
        EXPECT_EQ(manager.GetJobImage(), c.wonImage) << c.tribe << "," << c.job;
        EXPECT_EQ(manager.GetFailedImage(), c.failedImage) << c.tribe << "," << c.job;
        EXPECT_EQ(manager.GetStartCardImg(), c.startCard) << c.tribe << "," << c.job;
    }
}

TEST_F(LifeGameDataManagerTest, OpponentIconReadsTheJobIndexFromTheOpponentTribe) {
    LifeGameDataManager& manager = Start();
    // The chosen tribe is 0 and no row uses 0 as the opponent tribe, so the icon shows which of
    // the two tribes the job was read from.
    manager.choicedTribe = 0;
    struct Case {
        int tribe, job;
        const engine::Sprite* expected;
    };
    // An opponent job takes precedence over the tribe icon. Its tribe is the opponent's when there
    // is one, otherwise the chosen tribe.
    const Case cases[] = {
        {-1, -1, nullptr},
        {-1, 1, &jobIcons_[0][1]},  // a job of the chosen tribe
        {1, -1, &tribeIcons_[1]},
        {1, 2, &jobIcons_[1][2]},
    };
    for (const Case& c : cases) {
        manager.opponentTribe = c.tribe;
        manager.opponentJob = c.job;
        EXPECT_EQ(manager.GetOpponentIcon(), c.expected) << c.tribe << "," << c.job;
    }
}

TEST_F(LifeGameDataManagerTest, RetryAfterACycleDrawsARandomOpponentJob) {
    // The very first cycle: no "choicedJob" key yet, so the opponent is a tribe.
    SaveStore::SaveInt("choicedTribe", 1);
    LifeGameDataManager& first = Restart();
    // The opponent tribe is drawn at random on start, so the test excludes the chosen tribe and
    // finds the expected icon through the drawn index.
    EXPECT_NE(first.opponentTribe, 1);
    EXPECT_EQ(first.opponentJob, -1);
    EXPECT_EQ(first.GetOpponentIcon(), &tribeIcons_[first.opponentTribe]);

    // After a finished cycle "choicedJob" is saved as -1: a job index is drawn too, and read
    // from the opponent tribe's jobs.
    SaveStore::SaveInt("choicedJob", -1);
    LifeGameDataManager& later = Restart();
    // ASSERT and not EXPECT, because the drawn index is used on the sprite array next and -1 would
    // read outside it.
    ASSERT_GE(later.opponentJob, 0);
    EXPECT_EQ(later.GetOpponentIcon(), &jobIcons_[later.opponentTribe][later.opponentJob]);
}

TEST_F(LifeGameDataManagerTest, CollectionUnlockCompletesOneJob) {
    LifeGameDataManager& manager = Start();
    const auto before = SaveStore::LoadRecords("processDatas");
    // Job -1 names no job, so the saved records must stay exactly as they were.
    manager.UnlockJobInCollection(3, -1);
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), before);
    manager.UnlockJobInCollection(3, 2);
    EXPECT_EQ(SavedFlags(3), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(manager.CheckJobCompleted(3), 1);
}

TEST_F(LifeGameDataManagerTest, SavedChoiceOutsideTheTableFallsBackToNoChoice) {
    struct Case {
        int tribe, job;
        bool tribeWon;
        int expectedTribe, expectedJob;
    };
    const Case cases[] = {
        {9, -1, true, -1, -1},   // a tribe the table no longer has; the won phase goes too
        {2, 7, true, 2, -1},     // a job past the tribe's jobs: the tribe stays
        {-5, 1, false, -1, -1},  // a job without a valid tribe
    };
    for (const Case& c : cases) {
        SaveStore::SaveInt("choicedTribe", c.tribe);
        SaveStore::SaveInt("choicedJob", c.job);
        SaveStore::SaveBool("isTribeCompleted", c.tribeWon);
        SaveStore::SaveInt("coin", 77);
        LifeGameDataManager& manager = Restart();
        EXPECT_EQ(manager.choicedTribe, c.expectedTribe) << c.tribe << "," << c.job;
        EXPECT_EQ(manager.choicedJob, c.expectedJob) << c.tribe << "," << c.job;
        // The won phase survives only together with a valid tribe: it stays true for tribe 2, is
        // dropped for tribe 9, and was never set in the third row.
        EXPECT_EQ(manager.isTribeCompleted, c.tribeWon && c.expectedTribe != -1);
        EXPECT_TRUE(LogContains("does not fit the tribe table"));
        EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), c.expectedTribe);  // mended once, for good
        EXPECT_EQ(SaveStore::LoadInt("coin"), 77);                       // the rest is kept
    }
}

TEST_F(LifeGameDataManagerTest, SavedProgressWithMissingFlagsIsPaddedAndExtraOnesKept) {
    // Two records for four tribes: the first is three flags short, the second has one flag too
    // many.
    SaveProgress({{true}, {false, true, true, true, true}});
    LifeGameDataManager& manager = Start();
    ASSERT_EQ(manager.processDatas.size(), 4u);
    EXPECT_EQ(manager.processDatas[0].jobComplete, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(manager.processDatas[1].jobComplete.size(), 5u);  // kept; only the first four count
    // The record holds four true flags, but the last one is past the fourth job, so the count is
    // 3.
    EXPECT_EQ(manager.CheckJobCompleted(1), 3);
    EXPECT_EQ(manager.processDatas[3].jobComplete, std::vector<bool>(4, false));
    EXPECT_TRUE(LogContains("fewer records or flags"));
    // The padded list is written back at start, not just held in memory.
    EXPECT_EQ(SavedFlags(0), (std::vector<bool>{true, false, false, false}));

    // A job won in a padded tribe is recorded where it belongs.
    manager.choicedTribe = 3;
    // Only the job index is set here. isTribeCompleted keeps its value from the start, and the job
    // must still be recorded.
    manager.choicedJob = 3;
    manager.SaveCompleteData();
    EXPECT_EQ(SavedFlags(3), (std::vector<bool>{false, false, false, true}));
}

}  // namespace
