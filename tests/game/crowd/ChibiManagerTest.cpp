#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/crowd/CrowdLimit.h"
#include "game/track/Gate.h"
#include "tests/game/crowd/CrowdSceneFixture.h"

using engine::SceneManager;

namespace {

class ChibiManagerTest : public testing_support::CrowdSceneFixture {
protected:
    std::string CounterText() {
        return SceneManager::FindByPath("/Canvas/Counter")->GetComponent<engine::Text>()->text;
    }
    bool DiedPanelShown() { return SceneManager::FindByPath("/Canvas/Died")->ActiveSelf(); }
};

TEST_F(ChibiManagerTest, SceneLoadReadsTheSavedTeamSizeWithoutBuildingRunnersFromIt) {
    engine::SaveStore::SaveInt("tesmSize", 4);
    engine::SaveStore::SaveBool("isGameOver", true);
    LoadRoad();
    EXPECT_EQ(Crowd().TeamSize, 4);
    EXPECT_TRUE(Crowd().isGameOver);
    EXPECT_EQ(Crowd().ChibiCountValue(), 0);  // nothing builds runners from TeamSize at load
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(3, 3));
}

TEST_F(ChibiManagerTest, GateBringingTwelveToZeroEndsTheRunOnTheDiedPanel) {
    LoadRoad(kGatePair);
    StartRun();
    Crowd().CreateChibi(12);
    ASSERT_EQ(RunnerCount(), 12);
    PassGate(12, false, true);  // minus 12
    EXPECT_EQ(Crowd().ChibiCountValue(), 0);
    EXPECT_EQ(CounterText(), "0");
    EXPECT_TRUE(DiedPanelShown());
    EXPECT_FALSE(Game().State);
    EXPECT_EQ(engine::SaveStore::LoadBool("isGameOver"), true);
    // Both gates of the row are closed and the touched one hidden.
    EXPECT_FALSE(SceneManager::FindByPath("/Road/Pair/Left")->ActiveSelf());
    EXPECT_FALSE(SceneManager::FindByPath("/Road/Pair/Right")->GetComponent<engine::BoxCollider>()->IsEnabled());
    const float roadZ = SceneManager::FindByPath("/Road")->GetTransform().GetPosition().z;
    Frames(30);
    EXPECT_FLOAT_EQ(SceneManager::FindByPath("/Road")->GetTransform().GetPosition().z, roadZ);  // the road stopped
    EXPECT_EQ(RunnerCount(), 0);
}

TEST_F(ChibiManagerTest, NegativeCountShowsAsItIsAndEndsTheRunAndRemovesEveryListedRunner) {
    LoadRoad();
    StartRun();
    Crowd().CreateChibi(8);
    Crowd().CreateChibi(-5);
    EXPECT_EQ(Crowd().ChibiCountValue(), -5);  // the count keeps the gate's arithmetic
    EXPECT_EQ(CounterText(), "-5");            // and the counter shows it as a plain integer
    EXPECT_TRUE(DiedPanelShown());
    EXPECT_TRUE(Crowd().ActivatedChibis().empty());
    Frames(1);
    EXPECT_EQ(RunnerCount(), 0);
}

TEST_F(ChibiManagerTest, GatesChangeTheCrowdByTheirOperation) {
    struct Case {
        int start, number;
        bool multiply, opposite;
        int expected;
    };
    const Case cases[] = {
        {25, 4, true, true, 6},    // divide, toward zero
        {7, 2, true, true, 3},     //
        {7, 1, true, true, 7},     // dividing by 1 changes nothing
        {10, 3, true, false, 30},  // multiply
        {10, 15, false, false, 25}, {20, 15, false, true, 5},
    };
    for (const Case& c : cases) {
        LoadRoad(kGatePair);
        StartRun();
        Crowd().CreateChibi(c.start);
        PassGate(c.number, c.multiply, c.opposite);
        EXPECT_EQ(Crowd().ChibiCountValue(), c.expected) << c.start << " through " << c.number;
        Frames(1);
        EXPECT_EQ(RunnerCount(), c.expected);
        EXPECT_FALSE(DiedPanelShown());
    }
}

TEST_F(ChibiManagerTest, RunnerBeyondTheRoadEdgeStandsOnItMovedBackByTheOvershoot) {
    // DistanceFactor 2 and angle step 0: runner i stands at x = 2 * sqrt(i) on the spiral.
    LoadRoad("", R"(, "Radius": 0, "DistanceFactor": 2)");
    Crowd().CreateChibi(10);
    Frames(60);  // let the layout tweens land
    const auto& runners = Crowd().ActivatedChibis();
    ASSERT_EQ(runners.size(), 10u);
    const engine::Vector3 inside = runners[4]->GetTransform().GetLocalPosition();   // x = 4: on the edge
    const engine::Vector3 outside = runners[9]->GetTransform().GetLocalPosition();  // x = 6: 2 beyond it
    EXPECT_NEAR(inside.x, 4.0f, 1e-4f);
    EXPECT_NEAR(inside.z, 0.0f, 1e-4f);
    EXPECT_NEAR(outside.x, 4.0f, 1e-4f);
    EXPECT_NEAR(outside.z, -2.0f, 1e-4f);
    EXPECT_NEAR(Crowd().maxChibiX, 4.0f, 1e-4f);
    EXPECT_NEAR(Crowd().minChibiX, 0.0f, 1e-4f);
}

TEST_F(ChibiManagerTest, SwipeAcrossTheScreenMovesBySensitivityTimesHalfWidthWithinTheRoad) {
    struct Case {
        const char* layout;  // crowd fields: the spiral decides the crowd's extent
        int runners;
        float sensitivity;
        float swipe;  // signed fraction of the screen width
        float expectedX;
    };
    // One runner at the centre: both bounds are the road edges, +-4. Five runners with angle
    // step pi and spacing 1 stand at x = 0, -1, 1.41, -1.73, 2: the crowd may move right
    // until its rightmost runner meets the edge (4 - 2 = 2) and left until its leftmost does
    // (-4 + 1.73 = -2.27).
    const char* centre = ", \"Radius\": 0, \"DistanceFactor\": 0";
    const char* wide = ", \"Radius\": 3.14159265, \"DistanceFactor\": 1";
    const Case cases[] = {
        {centre, 1, 0.5f, 1.0f, 2.0f},
        {centre, 1, 1.0f, 1.0f, 4.0f},
        {centre, 1, 3.0f, 1.0f, 4.0f},
        {centre, 1, 3.0f, -1.0f, -4.0f},
        {wide, 5, 0.25f, 1.0f, 1.0f},
        {wide, 5, 3.0f, 1.0f, 2.0f},
        {wide, 5, 3.0f, -1.0f, -4.0f + std::sqrt(3.0f)},
    };
    for (const Case& c : cases) {
        LoadRoad("", c.layout);
        Crowd().swipeSensitivity = c.sensitivity;
        StartRun();
        Crowd().CreateChibi(c.runners);
        const float width = static_cast<float>(engine::Screen::Width());
        const float startX = c.swipe > 0 ? 0.0f : width;
        engine::Input::SetPointerState(true, {startX, 100.0f});
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::SetPointerState(true, {startX + c.swipe * width * static_cast<float>(i) / 10.0f, 100.0f});
            Frames(1);
        }
        engine::Input::SetPointerState(false, {startX + c.swipe * width, 100.0f});
        Frames(1);
        EXPECT_NEAR(Crowd().GetTransform().GetLocalPosition().x, c.expectedX, 1e-3f)
            << c.runners << " runners, sensitivity " << c.sensitivity << ", swipe " << c.swipe;
        EXPECT_FALSE(Crowd().isTouching);
    }
}

TEST_F(ChibiManagerTest, NoSteeringWhileTheRunIsOffOrOffline) {
    LoadRoad();
    Crowd().CreateChibi(1);
    Frames(1);
    engine::Input::SetPointerState(true, {0.0f, 100.0f});
    Frames(1);
    engine::Input::SetPointerState(true, {static_cast<float>(engine::Screen::Width()), 100.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Crowd().GetTransform().GetLocalPosition().x, 0.0f);
    EXPECT_FALSE(Crowd().isTouching);  // the press was not seen
}

TEST_F(ChibiManagerTest, TeamSizeUpgradeTopsUpIntoTheLayoutAndIsSaved) {
    LoadRoad();
    Crowd().CreateChibi(1);
    Crowd().UpgradeChibiTeamSize();
    Crowd().UpgradeChibiTeamSize();
    EXPECT_EQ(Crowd().TeamSize, 3);
    EXPECT_EQ(RunnerCount(), 3);
    EXPECT_EQ(Crowd().ChibiCountValue(), 3);
    ASSERT_EQ(Crowd().ActivatedChibis().size(), 3u);
    // Laid out on the spiral once the layout moves end: the new runners stand apart.
    Frames(60);
    EXPECT_GT(engine::Distance(Crowd().ActivatedChibis()[1]->GetTransform().GetLocalPosition(),
                               Crowd().ActivatedChibis()[2]->GetTransform().GetLocalPosition()),
              0.1f);
    EXPECT_EQ(engine::SaveStore::LoadInt("tesmSize"), 3);
}

// A bought team size is the crowd the next run starts with, laid out on the spiral.
TEST_F(ChibiManagerTest, SceneLoadStartsWithTheSavedTeamSize) {
    engine::SaveStore::SaveInt("tesmSize", 4);
    LoadRoad();
    EXPECT_EQ(RunnerCount(), 0);  // the creation step builds nothing
    Frames(1);
    EXPECT_EQ(RunnerCount(), 4);
    EXPECT_EQ(Crowd().ChibiCountValue(), 4);
    EXPECT_EQ(Crowd().ActivatedChibis().size(), 4u);
}

TEST_F(ChibiManagerTest, SavedTeamSizeOutsideOneToTwentyEightCountsAsMissing) {
    const std::pair<int, int> cases[] = {{1, 1}, {28, 28}, {0, 1}, {-5, 1}, {29, 1}, {2147483647, 1}};
    for (const auto& [saved, expected] : cases) {
        SCOPED_TRACE(saved);
        engine::SaveStore::SaveInt("tesmSize", saved);
        LoadRoad();
        EXPECT_EQ(Crowd().TeamSize, expected);
        EXPECT_EQ(LogContains("\"tesmSize\" holds"), saved != expected);
    }
}

// Gates can multiply a crowd past anything a frame can draw: it stops at the maximum, and
// says so once.
TEST_F(ChibiManagerTest, CrowdAskedForAboveTheMaximumStopsAtIt) {
    LoadRoad();
    Crowd().CreateChibi(2000000000);
    EXPECT_EQ(Crowd().ChibiCountValue(), game::kMaxCrowd);
    EXPECT_EQ(RunnerCount(), game::kMaxCrowd);
    Crowd().CreateChibi(game::kMaxCrowd + 1);
    EXPECT_EQ(RunnerCount(), game::kMaxCrowd);
    Crowd().TeamSize = 2147483647;
    Crowd().UpgradeChibiTeamSize();
    EXPECT_EQ(Crowd().TeamSize, 2147483647);  // held at the top, not wrapped
    EXPECT_EQ(RunnerCount(), game::kMaxCrowd);
    size_t warnings = 0;
    for (const std::string& line : LogLines())
        warnings += line.find("a crowd holds at most 20000") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(ChibiManagerTest, StageAtItsMaximumStaysThereWhenTheStageIsCompleted) {
    LoadRoad();
    StartRun();
    Crowd().CreateChibi(3);
    Game().Stage = 2147483647;
    Game().Finish = true;
    Crowd().CreateChibi(0);
    ASSERT_TRUE(SceneManager::FindByPath("/Canvas/Completed")->ActiveSelf());
    EXPECT_EQ(Game().Stage, 2147483647);
    EXPECT_EQ(engine::SaveStore::LoadInt("stage"), 2147483647);
}

TEST_F(ChibiManagerTest, CountReachingZeroPastTheFinishOpensTheCompletionPanelOnce) {
    LoadRoad();
    StartRun();
    Crowd().CreateChibi(3);
    Game().Finish = true;
    Crowd().CreateChibi(0);
    EXPECT_FALSE(Game().State);
    EXPECT_TRUE(SceneManager::FindByPath("/Canvas/Completed")->ActiveSelf());
    EXPECT_FALSE(DiedPanelShown());
    EXPECT_EQ(Game().Stage, 2);
    EXPECT_EQ(engine::SaveStore::LoadInt("stage"), 2);
}

}  // namespace
