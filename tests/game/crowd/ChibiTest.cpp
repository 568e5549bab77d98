#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/Chibi.h"
#include "game/crowd/EnemyManager.h"
#include "game/formations/Spiral.h"
#include "tests/game/crowd/CrowdSceneFixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class ChibiTest : public testing_support::CrowdSceneFixture {
protected:
    void SetUp() override {
        CrowdSceneFixture::SetUp();
        game::Chibi::finishWallHitCount = 0;
        LoadRoad();
        StartRun();
    }
    // A road object far from the crowd, so only the calls the test makes reach the runners.
    engine::BoxCollider& MakeTagged(const std::string& name, const std::string& tag) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({100, -100, 0});
        object.SetTag(tag);
        return object.AddComponent<engine::BoxCollider>();
    }
    game::Chibi& RunnerAt(size_t index) { return *Crowd().ActivatedChibis()[index]->GetComponent<game::Chibi>(); }
};

TEST_F(ChibiTest, ObstacleTakesExactlyOneRunnerOffTheCountAndTheLayout) {
    Crowd().CreateChibi(5);
    engine::BoxCollider& saw = MakeTagged("Saw", "Obstacle");
    game::Chibi& victim = RunnerAt(2);
    engine::Ref<GameObject> victimObject(victim.GetGameObject());
    victim.OnTriggerEnter(saw);
    EXPECT_EQ(Crowd().ChibiCountValue(), 4);
    EXPECT_EQ(Crowd().ActivatedChibis().size(), 4u);
    EXPECT_FALSE(victim.GetGameObject().GetComponent<engine::BoxCollider>()->IsEnabled());
    Frames(1);
    EXPECT_FALSE(victimObject);
}

TEST_F(ChibiTest, RunnersKilledInOneFrameLeaveTheOthersInOrderForTheNextRemovalAndLayout) {
    Crowd().CreateChibi(8);
    const std::vector<engine::Ref<GameObject>> created = Crowd().ActivatedChibis();
    engine::BoxCollider& saw = MakeTagged("Saw", "Obstacle");
    // Killed one after the other in one frame, the last-created among them, with nothing
    // reading the list in between.
    for (size_t i : {6u, 1u, 7u}) created[i]->GetComponent<game::Chibi>()->OnTriggerEnter(saw);
    EXPECT_EQ(Crowd().ChibiCountValue(), 5);
    Frames(1);  // the killed runners are gone
    // A removal takes the last runner still listed, not one already killed.
    Crowd().CreateChibi(4);
    const std::vector<engine::Ref<GameObject>> expected{created[0], created[2], created[3], created[4]};
    EXPECT_EQ(Crowd().ActivatedChibis(), expected);
    EXPECT_EQ(Crowd().ActivatedCount(), 4);
    EXPECT_TRUE(created[5]->IsDestroyPending());
    Frames(60);  // the layout moves land
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::Vector2 spot = game::SpiralPoint(static_cast<int>(i), Crowd().DistanceFactor, Crowd().Radius);
        const engine::Vector3 local = expected[i]->GetTransform().GetLocalPosition();
        EXPECT_NEAR(local.x, spot.x, 1e-4f) << "runner " << i;
        EXPECT_NEAR(local.z, spot.y, 1e-4f) << "runner " << i;
    }
}

TEST_F(ChibiTest, ReFormingTurnsLayoutMovesUnderWayUnlessTheRunnerJumpedSince) {
    Crowd().CreateChibi(100);  // the outer runners have far to go
    Frames(2);
    game::Chibi& runner = RunnerAt(98);
    game::Chibi& jumper = RunnerAt(99);
    const engine::Tween runnersMove = runner.LayoutMove();
    const engine::Tween jumpersMove = jumper.LayoutMove();
    ASSERT_TRUE(runnersMove.IsActive());
    ASSERT_TRUE(jumpersMove.IsActive());
    jumper.OnTriggerEnter(MakeTagged("Pad", "JumpPad"));

    Crowd().DistanceFactor = 0.4f;
    Crowd().FormatChibi();
    EXPECT_EQ(runner.LayoutMove(), runnersMove) << "turned towards the new place";
    // The jump writes the position too: a new move comes after it in the tween order.
    EXPECT_FALSE(jumpersMove.IsActive());
    EXPECT_TRUE(jumper.LayoutMove().IsActive());

    Frames(120);  // the jump lands, the crowd forms again, every move ends
    EXPECT_EQ(Crowd().JumpingChibi, 0);
    for (size_t i = 0; i < Crowd().ActivatedChibis().size(); ++i) {
        const engine::Vector2 spot = game::SpiralPoint(static_cast<int>(i), 0.4f, Crowd().Radius);
        const engine::Vector3 local = RunnerAt(i).GetTransform().GetLocalPosition();
        EXPECT_NEAR(local.x, spot.x, 1e-4f) << "runner " << i;
        EXPECT_NEAR(local.z, spot.y, 1e-4f) << "runner " << i;
    }
}

TEST_F(ChibiTest, EveryRunnerOnTheWallsIsSpentAndEverySixthBreaksOne) {
    Crowd().CreateChibi(13);
    std::vector<engine::Ref<GameObject>> walls;
    walls.reserve(3);
    for (int i = 0; i < 3; ++i)
        walls.emplace_back(&MakeTagged("Wall" + std::to_string(i), "FinishWall").GetGameObject());
    Game().Finish = true;
    // Runners reach the walls in turn: the first wall until it breaks, then the next.
    size_t wall = 0;
    for (int hit = 0; hit < 13; ++hit) {
        auto* collider = walls[wall]->GetComponent<engine::BoxCollider>();
        RunnerAt(0).OnTriggerEnter(*collider);
        if (!collider->IsEnabled()) ++wall;
    }
    EXPECT_EQ(Game().WallCount, 2);
    EXPECT_EQ(game::Chibi::finishWallHitCount, 1);
    EXPECT_EQ(Crowd().ChibiCountValue(), 0);
    EXPECT_FALSE(Game().State);  // the last runner spent past the finish ends the stage
    Frames(70);                  // the broken walls fly off and are removed
    EXPECT_FALSE(walls[0]);
    EXPECT_FALSE(walls[1]);
    EXPECT_TRUE(walls[2]);
}

TEST_F(ChibiTest, CrowdFormsAgainOnceTheLastJumperLands) {
    Crowd().CreateChibi(3);
    engine::BoxCollider& pad = MakeTagged("Pad", "JumpPad");
    RunnerAt(0).OnTriggerEnter(pad);
    RunnerAt(1).OnTriggerEnter(pad);
    EXPECT_EQ(Crowd().JumpingChibi, 2);
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        highest = std::max(highest, RunnerAt(0).GetTransform().GetPosition().y);
    }
    EXPECT_GT(highest, 0.5f);  // it left the ground
    EXPECT_EQ(Crowd().JumpingChibi, 2);
    Frames(40);
    EXPECT_EQ(Crowd().JumpingChibi, 0);
    EXPECT_EQ(Crowd().ChibiCountValue(), 3);  // a jump costs nothing
}

TEST_F(ChibiTest, RunnerKilledInTheAirStillCountsAsLanded) {
    Crowd().CreateChibi(3);
    engine::BoxCollider& pad = MakeTagged("Pad", "JumpPad");
    engine::BoxCollider& saw = MakeTagged("Saw", "Obstacle");
    RunnerAt(0).OnTriggerEnter(pad);
    RunnerAt(1).OnTriggerEnter(pad);
    Frames(10);
    RunnerAt(0).OnTriggerEnter(saw);  // dies mid-air; the other jumper is now runner 0
    Frames(2);
    EXPECT_EQ(Crowd().JumpingChibi, 1);
    Frames(60);
    EXPECT_EQ(Crowd().JumpingChibi, 0);
    EXPECT_EQ(Crowd().ChibiCountValue(), 2);
}

TEST_F(ChibiTest, EnemyAndRunnerCancelOutOnce) {
    Crowd().CreateChibi(4);
    GameObject& crowdOfEnemies = GameObject::Create("Enemies");
    auto& enemies = crowdOfEnemies.AddComponent<game::EnemyManager>();
    crowdOfEnemies.GetTransform().SetPosition({100, -100, 0});
    GameObject& foe = GameObject::Create("Foe", &crowdOfEnemies.GetTransform());
    foe.SetTag("Enemy");
    auto& foeCollider = foe.AddComponent<engine::BoxCollider>();
    enemies.enemyCount.SetValue(1);
    RunnerAt(0).OnTriggerEnter(foeCollider);
    EXPECT_EQ(Crowd().ChibiCountValue(), 3);
    EXPECT_EQ(enemies.EnemyCountValue(), 0);
    EXPECT_FALSE(foeCollider.IsEnabled());
    Frames(1);
    EXPECT_EQ(crowdOfEnemies.GetTransform().GetChildCount(), 0);
}

TEST_F(ChibiTest, SuperJumpLeapsOntoTheCardAndTheFirstLandingStartsTheGradeUp) {
    Crowd().CreateChibi(5);
    engine::BoxCollider& pad = MakeTagged("Pad", "SuperJump");
    game::Chibi& first = RunnerAt(0);
    game::Chibi& second = RunnerAt(1);
    const float restingScale = first.GetTransform().GetLocalScale().x;
    first.OnTriggerEnter(pad);
    EXPECT_FLOAT_EQ(Game().Speed, 11.0f);
    Frames(60);  // grown to twice its size on the way up
    EXPECT_NEAR(first.GetTransform().GetLocalScale().x, 2.0f * restingScale, 0.01f);
    second.OnTriggerEnter(pad);
    EXPECT_TRUE(Game().State);
    Frames(79);  // 2.3 s after the first leap
    const engine::Vector3 landed = first.GetTransform().GetPosition();
    EXPECT_NEAR(landed.x, 0.0f, 0.01f);
    EXPECT_NEAR(landed.y, -2.0f, 0.01f);
    EXPECT_NEAR(landed.z, 13.0f, 0.01f);
    EXPECT_NEAR(first.GetTransform().GetLocalScale().x, 0.0f, 0.01f);
    // Five runners are too few for the life-game card: the grade-up ends the run.
    EXPECT_FALSE(Game().State);
    EXPECT_EQ(Crowd().ChibiCountValue(), 5);
    EXPECT_TRUE(SceneManager::FindByPath("/Canvas/Completed")->ActiveSelf());
    EXPECT_EQ(Game().Stage, 2);
    Frames(60);  // the second landing finds the run over
    EXPECT_EQ(Game().Stage, 2);
}

}  // namespace
