/*
 * Validates the shipped character, card and tribe tables instead of hand-made ones. The main risk
 * is in names: character and sprite names are used directly as save keys, so two equal names, or
 * one equal to a fixed key, would make unrelated values overwrite each other. Each test loads its
 * table by name, walks all entries and gathers the names in sets to find duplicates.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/content/Resources.h"
#include "game/progression/CardTable.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/TribeData.h"
#include "tests/support/EngineTest.h"

namespace {

// Saved keys with a fixed text; a character name or a card sprite name equal to one of them
// would share its value in the save store.
const std::set<std::string> kFixedKeys = {
    "coin",          "stage",      "incomeUpgrade",    "tesmSize",        "isGameOver",
    "selectedChibi", "chibiOpen",  "fillAmount",       "choicedTribe",    "choicedJob",
    "processDatas",  "tribeDatas", "isTribeCompleted", "isFirstFinished", "isReview"};

class ShippedTablesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
    }
    template <typename T>
    static const T& Table(const std::string& name) {
        // Casting the pointer gives null when the asset is a table of another type, and the
        // message then names the table.
        const T* table = dynamic_cast<const T*>(&engine::Resources::LoadTable(name));
        EXPECT_NE(table, nullptr) << name;
        return *table;
    }
};

TEST_F(ShippedTablesTest, RosterHasEightDistinctCharactersWithSafeNames) {
    const auto& roster = Table<game::ChibiTable>("ChibiTable");
    // Eight is a minimum, so adding characters does not break the test.
    ASSERT_GE(roster.ChibiDatas().size(), 8u);
    std::set<std::string> names, keys, looks;
    for (const game::ChibiData& chibi : roster.ChibiDatas()) {
        ASSERT_TRUE(chibi.Sprite) << chibi.Name;
        ASSERT_TRUE(chibi.Illustration) << chibi.Name;
        EXPECT_TRUE(names.insert(chibi.Name).second) << "two characters named " << chibi.Name;
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(looks.insert(chibi.Sprite->GetName()).second) << chibi.Name << " shares a look";
        for (const std::string& key : {chibi.Name, chibi.Name + "isClear"}) {
            EXPECT_FALSE(kFixedKeys.count(key)) << key;
            keys.insert(key);
        }
    }
    // Eight characters need 16 different keys. The count falls short if one character's name
    // equals another's cleared key, such as "PeachisClear" beside "Peach".
    EXPECT_EQ(keys.size(), 2 * names.size());
}

TEST_F(ShippedTablesTest, EveryStageCardHasFourUniquelyNamedGrades) {
    const auto& cards = Table<game::CardTable>("CardTable");
    ASSERT_GE(cards.CardList().size(), 30u);
    // Shared by all cards, so a sprite reused on another card is found as well.
    std::set<std::string> names;
    for (const game::CardData& card : cards.CardList()) {
        ASSERT_EQ(card.Grades.size(), 4u);
        for (const game::Card& grade : card.Grades) {
            ASSERT_TRUE(grade.Sprite);
            const std::string& name = grade.Sprite->GetName();
            EXPECT_TRUE(names.insert(name).second) << "grade sprite " << name << " used twice";
            EXPECT_FALSE(kFixedKeys.count(name)) << name;
        }
    }
}

TEST_F(ShippedTablesTest, TribesHaveTheSameNumberOfJobsWithAllTheirPictures) {
    const char* tribes[] = {"Tribe_Knights", "Tribe_Wizards", "Tribe_Elves", "Tribe_Dwarves"};
    // Declared outside the loop, so an icon must be unique across all tribes and not just within
    // its own.
    std::set<std::string> icons;
    for (const char* name : tribes) {
        const auto& tribe = Table<game::TribeData>(name);
        EXPECT_FALSE(tribe.tribeName.empty()) << name;
        EXPECT_TRUE(tribe.tribeIcon && tribe.tribeImage) << name;
        EXPECT_EQ(tribe.jobs.size(), 4u) << name;
        for (const game::Job& job : tribe.jobs) {
            EXPECT_FALSE(job.jobName.empty()) << name;
            // Stops the test here, because the next line reads the icon's name through the
            // pointer.
            ASSERT_TRUE(job.jobIcon && job.jobImage) << name << " " << job.jobName;
            EXPECT_TRUE(icons.insert(job.jobIcon->GetName()).second) << job.jobName;
        }
    }
}

}  // namespace
