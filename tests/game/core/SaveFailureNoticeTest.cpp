/*
 * Checks that a save which cannot reach the disk is reported to the player once, while the game
 * goes on with the value in memory. The fixture loads a scene with the notice component and a
 * hidden panel; the test then makes the save folder unusable and watches the panel and the log.
 */
#include "game/core/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

class SaveFailureNoticeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The memory of having shown the notice is static and outlasts a scene, so it is cleared
        // before the scene loads and again after the test.
        game::SaveFailureNotice::ForgetShown();
        WriteContent("scenes/Notice.json", R"({"objects": [
            {"name": "Notice", "components": [{"type": "SaveFailureNotice", "notice": "/Panel", "message": "/Panel/Message#Text"}]},
            {"name": "Panel", "active": false, "children": [{"name": "Message", "components": [{"type": "Text"}]}]}]})");
        engine::SceneManager::LoadSceneNow("Notice");
    }
    void TearDown() override {
        game::SaveFailureNotice::ForgetShown();
        EngineTest::TearDown();
    }
    static engine::GameObject& Panel() { return *engine::SceneManager::FindByPath("/Panel"); }
};

TEST_F(SaveFailureNoticeTest, TheFirstFailedSaveShowsTheNoticeOnceAndTheGameGoesOn) {
    engine::SaveStore::SaveInt("stage", 2);
    Frames(2);
    EXPECT_FALSE(Panel().ActiveSelf());
    // The data folder goes away and a file takes its name: no save can reach the disk.
    std::filesystem::remove_all(SaveDir());
    // The temporary stream creates the file and closes it at the end of the statement, so the name
    // is taken before the next save.
    std::ofstream(SaveDir()) << "not a folder";
    engine::SaveStore::SaveInt("stage", 3);
    Frames(1);
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_NE(
        engine::SceneManager::FindByPath("/Panel/Message")->GetComponent<engine::Text>()->text.find("cannot be saved"),
        std::string::npos);
    EXPECT_EQ(engine::SaveStore::LoadInt("stage", 0), 3);  // kept in memory
    Panel().SetActive(false);                              // the player closes it
    // This save fails as well, yet the panel must stay closed and the log must keep its single
    // summary line.
    engine::SaveStore::SaveInt("stage", 4);
    Frames(3);
    EXPECT_FALSE(Panel().ActiveSelf());
    int summaries = 0;
    // A match at position 0 means the line starts with this text; what follows it is left open.
    for (const auto& line : LogLines()) summaries += line.rfind("Progress can no longer be saved", 0) == 0 ? 1 : 0;
    EXPECT_EQ(summaries, 1);
    // Removes the file that stands in the folder's place, so the path is free again.
    std::filesystem::remove(SaveDir());
}

}  // namespace
