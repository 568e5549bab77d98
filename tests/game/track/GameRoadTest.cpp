/*
 * Loads the shipped game scene with chosen random seeds and checks the result as a whole:
 * obstacles, enemy crowds and the end of the generated road all lie before the finish line, and
 * the data tables supply a card and a character to earn. LoadGame has to seed before it loads, so
 * that a failing seed printed by a test can be replayed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/track/TrackManager.h"
#include "game/track/obstacles/Obstacle.h"
#include "tests/support/EngineTest.h"

using engine::SceneManager;

namespace {

// The shipped game scene: what its generator builds and what its tables give a real run.
class GameRoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
    }
    static void LoadGame(uint32_t seed) {
        engine::Random::Seed(seed);
        SceneManager::LoadSceneNow("Game");
        // The road is inspected only after these frames, when the generator has placed its pieces.
        Frames(2);
    }
};

TEST_F(GameRoadTest, EveryLevelFitsBetweenTheStartMarkerAndTheFinishLine) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        LoadGame(seed);
        const engine::GameObject* finish = SceneManager::FindByPath("/Road/FinishLine");
        ASSERT_NE(finish, nullptr);
        const float finishZ = finish->GetTransform().GetPosition().z;
        const engine::Transform& road = SceneManager::FindByPath("/Road")->GetTransform();
        int obstacles = 0;
        float lastZ = 0.0f;
        for (int i = 0; i < road.GetChildCount(); ++i) {
            const engine::GameObject& child = road.GetChild(i).GetGameObject();
            // The search covers the piece and its children, inactive ones included. Children of
            // the road without an obstacle, such as the finish line, are skipped.
            const auto* obstacle = child.GetComponentInChildren<game::Obstacle>(true);
            if (!obstacle) continue;
            ++obstacles;
            // The piece and the road it takes (its width behind it) stay before the finish.
            lastZ = std::max(lastZ, child.GetTransform().GetPosition().z + obstacle->Width);
        }
        // Six is three runs of two pieces. A lower count would mean that a shipped template
        // without an obstacle had been drawn and skipped.
        EXPECT_EQ(obstacles, 6) << seed;
        EXPECT_LT(lastZ, finishZ) << seed;
        const auto crowds = SceneManager::FindObjectsOfType<game::EnemyManager>();
        ASSERT_EQ(crowds.size(), 2u) << seed;
        // The two crowds hold 20 and 40. Comparing the sum keeps the check independent of the
        // order in which the search returns them.
        EXPECT_EQ(crowds[0]->EnemyCountValue() + crowds[1]->EnemyCountValue(), 60) << seed;
        // The cursor ends beyond the last piece because the gap after it is added too, so this is
        // a stricter bound than the one on lastZ.
        EXPECT_LT(SceneManager::FindObjectsOfType<game::TrackManager>().front()->CurrentZ(), finishZ) << seed;
    }
}

TEST_F(GameRoadTest, TheTablesGiveTheRunItsCardAndTheCharacterToEarn) {
    LoadGame(1);
    const game::GameManager& game = game::GameManager::Instance();
    ASSERT_GE(game.GetCardDataCount(), 1);
    // Stage counts from 1 and the card list from 0. With nothing saved the stage is 1, so index 0
    // gives card01_Low.
    const engine::Sprite* low = game.GetCardData(game.Stage - 1).GetCardSprite(game::CardGrade::Low).Get();
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->GetName(), "card01_Low");
    // The first character is owned from the start; the next one is the one to earn.
    const game::ChibiManager& crowd = game::ChibiManager::Instance();
    EXPECT_FALSE(crowd.GetStageChibi().Name.empty());
    EXPECT_FALSE(crowd.GetStageChibi().isClear);
    ASSERT_NE(crowd.GetCard(), nullptr);
    EXPECT_NE(crowd.GetCardSprite(), nullptr);
}

}  // namespace
