/*
 * Checks the collection panel in the running game: one row is shown at a time, with a slot for the
 * tribe and slots for its jobs, and the page index picks the tribe. Locks are drawn from the saved
 * job flags, so tests either save progress before the game starts or complete a job through an ad.
 * The tribe has no flag of its own here; its lock depends on whether one of its jobs is completed.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/progression/CardTable.h"
#include "game/progression/Collection.h"
#include "game/progression/LifeGameDataManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using engine::SaveStore;

const std::string kCollection = "/Canvas/Collection";
const std::string kRow = "/Canvas/Collection/Row";

class CollectionTest : public testing_support::GameSceneTest {
protected:
    void Open() {
        ASSERT_TRUE(Click("/Canvas/MainMenu/OpenCollection"));
        ASSERT_TRUE(Shown(kCollection));
        Frames(1);  // the slots wire their buttons on their first frame
    }
    static game::Collection& Pages() { return Get<game::Collection>(kCollection); }
    static bool Locked(const std::string& slot) { return Shown(kRow + "/" + slot + "/Locked"); }
    static bool AdOffered(const std::string& slot) { return Shown(kRow + "/" + slot + "/AD"); }
    // Writes four records in which the given tribe has the given flags and the others are all
    // false. Call it before StartGame, so that the game starts from this progress.
    static void SaveProgress(int tribe, const std::vector<bool>& flags) {
        nlohmann::json records = nlohmann::json::array();
        for (int t = 0; t < 4; ++t) {
            records.push_back({{"jobComplete", t == tribe ? flags : std::vector<bool>(4, false)}});
        }
        SaveStore::SaveRecords("processDatas", records);
    }
};

TEST_F(CollectionTest, PagesStopAtBothEndsAndEveryOpeningStartsAtTheFirst) {
    StartGame();
    Open();
    EXPECT_EQ(TextOf(kRow + "/Title"), "Knights");
    ASSERT_TRUE(Click(kCollection + "/Prev"));
    EXPECT_EQ(Pages().GetIndex(), 0);
    // Three taps reach the last page, index 3, and the other two must leave it there.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click(kCollection + "/PageNext"));
    EXPECT_EQ(Pages().GetIndex(), 3);
    EXPECT_EQ(TextOf(kRow + "/Title"), "Dwarves");
    EXPECT_EQ(SpriteNameOf(kRow + "/Job2/Picture"), "job_dwarf_blacksmith_card");
    ASSERT_TRUE(Click(kCollection + "/Back"));
    EXPECT_FALSE(Shown(kCollection));
    Open();
    EXPECT_EQ(Pages().GetIndex(), 0);
    EXPECT_EQ(TextOf(kRow + "/Title"), "Knights");
}

TEST_F(CollectionTest, TheTribeCardOpensWithItsFirstWonJob) {
    // Flag index 1 belongs to slot Job2, since the slots count from 1 and the flags from 0.
    SaveProgress(1, {false, true, false, false});
    StartGame();
    Open();
    EXPECT_TRUE(Locked("Tribe"));
    EXPECT_FALSE(AdOffered("Tribe"));  // a tribe is never offered for an ad
    EXPECT_TRUE(Locked("Job1"));
    EXPECT_TRUE(AdOffered("Job1"));
    ASSERT_TRUE(Click(kRow + "/Tribe"));
    EXPECT_FALSE(Shown("/Canvas/Illustration"));  // locked: nothing to show

    ASSERT_TRUE(Click(kCollection + "/PageNext"));
    EXPECT_EQ(TextOf(kRow + "/Title"), "Wizards");
    EXPECT_FALSE(Locked("Tribe"));
    EXPECT_FALSE(Locked("Job2"));
    EXPECT_FALSE(AdOffered("Job2"));
    EXPECT_TRUE(Locked("Job1"));
    ASSERT_TRUE(Click(kRow + "/Job2"));
    EXPECT_TRUE(Shown("/Canvas/Illustration"));
    EXPECT_EQ(SpriteNameOf("/Canvas/Illustration/Picture"), "job_wizard_sorcerer_card");
}

TEST_F(CollectionTest, WatchingTheAdOnAJobCompletesItAndOpensTheTribe) {
    StartGame();
    Open();
    ASSERT_TRUE(Click(kRow + "/Job3/AD"));
    CloseAd();
    EXPECT_TRUE(Locked("Job3"));
    ASSERT_TRUE(Click(kRow + "/Job3/AD"));
    WatchAd();
    EXPECT_FALSE(Locked("Job3"));
    EXPECT_FALSE(Locked("Tribe"));  // redrawn with its first completed job
    const auto saved = SaveStore::LoadRecords("processDatas");
    // Record 0 belongs to the Knights page that is open, and slot Job3 is flag index 2.
    EXPECT_EQ((*saved)[0]["jobComplete"], nlohmann::json({false, false, true, false}));
    EXPECT_EQ(game::LifeGameDataManager::Instance()->CheckJobCompleted(0), 1);
}

TEST_F(CollectionTest, PagesPastTheCardCountShowNoRow) {
    StartGame();
    game::CardTable twoCards;
    // With two cards, pages 0 and 1 show the row; the next page, index 2, has no card behind it
    // and hides the row.
    twoCards.cardList.resize(2);
    game::GameManager::Instance().cardTable = &twoCards;
    Open();
    EXPECT_TRUE(Shown(kRow));
    ASSERT_TRUE(Click(kCollection + "/PageNext"));
    EXPECT_TRUE(Shown(kRow));
    ASSERT_TRUE(Click(kCollection + "/PageNext"));
    EXPECT_FALSE(Shown(kRow));
}

}  // namespace
