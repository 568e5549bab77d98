#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/track/Gate.h"
#include "game/track/GateManager.h"
#include "tests/support/EngineTest.h"

namespace {

class TestRoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
    }
};

// The shipped test road carries a crowd through both gate groups into the enemy zone and
// out of the fight again. Every gate is made a "+20" so the outcome does not hang on the
// draw of the gates.
TEST_F(TestRoadTest, ShippedRoadRunsACrowdThroughGatesIntoTheFight) {
    engine::SceneManager::LoadSceneNow("TestRoad");
    ASSERT_EQ(engine::SceneManager::FindObjectsOfType<game::GateManager>().size(), 2u);
    auto* enemies = engine::SceneManager::FindByPath("/Road/Zone/Enemies")->GetComponent<game::EnemyManager>();
    ASSERT_NE(enemies, nullptr);
    enemies->Init(20);
    game::ChibiManager& crowd = game::ChibiManager::Instance();
    game::GameManager& game = game::GameManager::Instance();
    EXPECT_EQ(crowd.ChibiCountValue(), 1);  // the designer's leader
    Frames(1);
    for (game::Gate* gate : engine::SceneManager::FindObjectsOfType<game::Gate>()) {
        gate->multiply = false;
        gate->isOpposite = false;
        gate->randomNumber = 20;
    }
    game.GameStart();
    int beforeFight = 0;
    for (int frame = 0; frame < 60 * 20 && !crowd.Attack; ++frame) {
        beforeFight = crowd.ChibiCountValue();
        Frames(1);
    }
    ASSERT_TRUE(crowd.Attack);
    EXPECT_EQ(beforeFight, 81);  // one gate of each of the four rows
    for (int frame = 0; frame < 60 * 20 && crowd.Attack; ++frame) Frames(1);
    EXPECT_FALSE(crowd.Attack);
    EXPECT_TRUE(game.State);
    EXPECT_FLOAT_EQ(game.Speed, 8.0f);
    EXPECT_GE(crowd.ChibiCountValue(), 60);  // about one runner per enemy spent
    EXPECT_LT(crowd.ChibiCountValue(), 81);
}

}  // namespace
