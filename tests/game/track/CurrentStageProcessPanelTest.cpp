/*
 * Checks the stage bar's fill and its two markers for each step of the life game: no tribe, a
 * tribe in play, a completed tribe and a chosen job. SetUp writes a scene in which the panel is
 * wired by path to the bar and both markers. ShowWith loads it, puts the state into
 * LifeGameDataManager and runs the one frame in which the panel reads it. Fill, Marker and Icon
 * then read the result back from the scene by path.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/progression/LifeGameDataManager.h"
#include "tests/support/EngineTest.h"

using engine::SceneManager;

namespace {

// The bar and its two markers (empty, in progress, completed), and a tribe with two jobs.
class CurrentStageProcessPanelTest : public testing_support::EngineTest {
protected:
    // The tribe table and the scene are only written here; ShowWith loads them, so each test can
    // choose its own state first.
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
        WriteContent("tables/Elves.json", R"({"type": "TribeData", "fields": {"tribeIcon": "sprite:emblem_leaf",
            "jobs": [{"jobName": "Archer", "jobIcon": "sprite:emblem_sword"}, {"jobName": "Druid", "jobIcon": "sprite:emblem_wand"}]}})");
        // Both markers share this fragment. It closes its own children array but not the object
        // around it, which the scene text closes after each splice. Busy is authored with ui_star
        // so that a test can tell a replaced icon from an untouched one.
        const std::string marker = R"("components": [{"type": "RectTransform"}], "children": [
            {"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Busy", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprite:ui_star"}]},
            {"name": "Done", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}])";
        // The bar is authored at 0.3, a value no test expects, so a fill of 0 or 0.5 shows that
        // the panel wrote it.
        WriteContent("scenes/Bar.json", R"({"objects": [
            {"name": "LifeGame", "components": [{"type": "LifeGameDataManager", "tribeDatas": ["table:Elves"]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "components": [{"type": "RectTransform"},
                    {"type": "CurrentStageProcessPanel", "processFill": "/Canvas/Panel/Fill#Image",
                     "firstStage": "/Canvas/Panel/Tribe", "secondStage": "/Canvas/Panel/Job"}],
                 "children": [
                    {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.3}]},
                    {"name": "Tribe", )" + marker +
                                            R"(},
                    {"name": "Job", )" + marker +
                                            R"(}]}]}]})");
    }
    // Loads the bar with the life-game state of the moment it first shows.
    void ShowWith(int tribe, bool tribeCompleted, int job) {
        // Loading comes first because the scene holds the LifeGameDataManager that Instance
        // returns. The fields must then be set before the frame runs, or the panel would show the
        // authored state.
        SceneManager::LoadSceneNow("Bar");
        game::LifeGameDataManager& lifeGame = *game::LifeGameDataManager::Instance();
        lifeGame.choicedTribe = tribe;
        lifeGame.isTribeCompleted = tribeCompleted;
        lifeGame.choicedJob = job;
        Frames(1);
    }
    static float Fill() {
        return SceneManager::FindByPath("/Canvas/Panel/Fill")->GetComponent<engine::Image>()->GetFillAmount();
    }
    // Which of a marker's children show: "E", "B", "D" for empty, in progress, done.
    static std::string Marker(const std::string& name) {
        // Letters are appended for every visible child, so a marker showing two states at once
        // gives a string such as "EB" and fails the one-letter comparison.
        std::string shown;
        for (const char* child : {"Empty", "Busy", "Done"}) {
            if (SceneManager::FindByPath("/Canvas/Panel/" + name + "/" + child)->ActiveSelf()) shown += child[0];
        }
        return shown;
    }
    static std::string Icon(const std::string& path) {
        const engine::Sprite* sprite =
            SceneManager::FindByPath("/Canvas/Panel/" + path)->GetComponent<engine::Image>()->sprite.Get();
        // An image without a sprite gives an empty name, so a missing icon fails the comparison
        // and does not dereference null.
        return sprite ? sprite->GetName() : "";
    }
};

TEST_F(CurrentStageProcessPanelTest, NoTribeChosenLeavesTheBarEmptyAndTheMarkersAsAuthored) {
    // An index of -1 stands for no choice, both for the tribe and for the job.
    ShowWith(-1, false, -1);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Marker("Tribe"), "E");
    EXPECT_EQ(Marker("Job"), "E");
}

TEST_F(CurrentStageProcessPanelTest, ATribeInPlayShowsHalfABarAndItsIconInProgress) {
    ShowWith(0, false, -1);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Marker("Tribe"), "B");
    EXPECT_EQ(Icon("Tribe/Busy"), "emblem_leaf");
    EXPECT_EQ(Marker("Job"), "E");
}

TEST_F(CurrentStageProcessPanelTest, ACompletedTribeWithoutAJobMarksTheJobInProgressAsAuthored) {
    ShowWith(0, true, -1);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Marker("Tribe"), "D");
    EXPECT_EQ(Icon("Tribe/Done"), "emblem_leaf");
    EXPECT_EQ(Marker("Job"), "B");
    // With no job chosen there is no job icon to show, so the authored star stays.
    EXPECT_EQ(Icon("Job/Busy"), "ui_star");
}

TEST_F(CurrentStageProcessPanelTest, AChosenJobFillsTheBarAndShowsTheJobsIcon) {
    // Job 1 is the second entry of the table, Druid with emblem_wand; picking entry 0 would show
    // emblem_sword.
    ShowWith(0, true, 1);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Marker("Tribe"), "D");
    EXPECT_EQ(Marker("Job"), "D");
    EXPECT_EQ(Icon("Job/Done"), "emblem_wand");
}

}  // namespace
