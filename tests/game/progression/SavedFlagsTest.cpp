/*
 * Checks how saved keys become flags on the character roster and the card table, and which
 * character the crowd picks from them. Both tables are built by hand, without the shipped assets,
 * and LoadData copies the state of the store into their flags. Key names come from the data
 * itself: a character's name for unlocked, that name followed by "isClear" for cleared, and a
 * sprite's name for a card grade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/CardTable.h"
#include "game/progression/ChibiTable.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SaveStore;

class SavedFlagsTest : public testing_support::EngineTest {
protected:
    // A roster of three characters, "Momo", "Ren" and "Sora", with nothing saved yet.
    void SetUp() override {
        EngineTest::SetUp();
        // The names are enough here, because they form the keys; no test in this fixture looks at
        // the two pictures.
        for (const char* name : {"Momo", "Ren", "Sora"}) roster_.chibiDatas.emplace_back(name, nullptr, nullptr);
    }
    // Keeps roster order, so a comparison checks both which characters have the flag and their
    // order.
    std::vector<std::string> Names(bool (*flag)(const game::ChibiData&)) const {
        std::vector<std::string> names;
        for (const auto& data : roster_.chibiDatas) {
            if (flag(data)) names.push_back(data.Name);
        }
        return names;
    }
    game::ChibiTable roster_;
};

bool Unlocked(const game::ChibiData& d) { return d.isUnlocked; }
bool Cleared(const game::ChibiData& d) { return d.isClear; }

TEST_F(SavedFlagsTest, RosterFlagsComeFromKeysThatExistWhateverTheirValue) {
    roster_.LoadData();
    EXPECT_EQ(Names(Unlocked), std::vector<std::string>{"Momo"});  // the first is always open
    EXPECT_EQ(Names(Cleared), std::vector<std::string>{"Momo"});

    SaveStore::SaveBool("Sora", false);  // only the key's existence counts
    SaveStore::SaveInt("RenisClear", 0);
    roster_.LoadData();
    EXPECT_EQ(Names(Unlocked), (std::vector<std::string>{"Momo", "Sora"}));
    EXPECT_EQ(Names(Cleared), (std::vector<std::string>{"Momo", "Ren"}));
}

TEST_F(SavedFlagsTest, CardGradesAreUnlockedByTheirSpriteNames) {
    engine::Sprite bronze("card1_bronze", 1, 1);
    engine::Sprite silver("card1_silver", 1, 1);
    game::CardTable cards;
    cards.cardList.resize(1);
    cards.cardList[0].Grades.resize(3);
    cards.cardList[0].Grades[0].Sprite = &bronze;
    // A grade without a sprite has no key to look up, so LoadData has to pass over it and leave it
    // locked.
    cards.cardList[0].Grades[1].Sprite = &silver;  // the third grade has no sprite
    SaveStore::SaveBool("card1_silver", true);

    cards.LoadData();

    const auto& grades = cards.cardList[0].Grades;
    EXPECT_FALSE(grades[0].isUnLocked);
    EXPECT_TRUE(grades[1].isUnLocked);
    EXPECT_FALSE(grades[2].isUnLocked);
}

TEST_F(SavedFlagsTest, CrowdRunsAsTheFirstCharacterNotYetCleared) {
    struct Case {
        std::vector<std::string> clearedKeys;
        std::string expected;
    };
    // Momo counts as cleared even with no keys saved, so the search starts in effect at Ren.
    const Case cases[] = {
        {{}, "Ren"},
        {{"RenisClear"}, "Sora"},
        {{"RenisClear", "SoraisClear"}, "Momo"},  // everyone cleared: back to the first
    };
    for (const Case& c : cases) {
        // Keys from earlier cases remain in the store, so each case must list at least the keys of
        // the one before.
        for (const std::string& key : c.clearedKeys) SaveStore::SaveBool(key, true);
        engine::GameObject& object = engine::GameObject::Create("Crowd");
        game::ChibiManager& crowd = object.AddComponent<game::ChibiManager>();
        // The table is set before the first frame, in which the crowd picks its character. The
        // test does not call LoadData itself.
        crowd.chibiTable = &roster_;
        Frames(1);
        EXPECT_EQ(crowd.chibiData.Name, c.expected);
        engine::Destroy(object);
        Frames(1);
    }
}

}  // namespace
