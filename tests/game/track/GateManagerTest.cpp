#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "game/track/Gate.h"
#include "game/track/GateManager.h"
#include "tests/support/EngineTest.h"

namespace {

class GateManagerTest : public testing_support::EngineTest {};

TEST_F(GateManagerTest, EveryGroupHasOneMultiplierAndOneOpponentPerRow) {
    int multiplierWasOpponent = 0;
    int opponentOnLeft = 0;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        engine::SceneManager::Reset();
        engine::GameObject& group = engine::GameObject::Create("Group");
        auto& manager = group.AddComponent<game::GateManager>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& gateObject = engine::GameObject::Create("Gate" + std::to_string(i), &group.GetTransform());
            manager.gateList.emplace_back(&gateObject.AddComponent<game::Gate>());
        }
        engine::Random::Seed(seed);
        Frames(1);

        int multipliers = 0;
        for (size_t i = 0; i < 4; ++i) {
            const game::Gate& gate = *manager.gateList[i];
            if (gate.multiply) {
                ++multipliers;
                multiplierWasOpponent += gate.isOpposite ? 1 : 0;
                EXPECT_GE(gate.randomNumber, gate.isOpposite ? 1 : 2) << seed;
                EXPECT_LE(gate.randomNumber, 4) << seed;
            } else {
                EXPECT_GE(gate.randomNumber, 15) << seed;
                EXPECT_LE(gate.randomNumber, 59) << seed;
            }
        }
        EXPECT_EQ(multipliers, 1) << seed;
        EXPECT_NE(manager.gateList[0]->isOpposite, manager.gateList[1]->isOpposite) << seed;
        EXPECT_NE(manager.gateList[2]->isOpposite, manager.gateList[3]->isOpposite) << seed;
        opponentOnLeft += manager.gateList[0]->isOpposite ? 1 : 0;
    }
    // Both sides and both kinds of multiplier turn up over many groups.
    EXPECT_GT(multiplierWasOpponent, 30);
    EXPECT_GT(opponentOnLeft, 100);
    EXPECT_LT(opponentOnLeft, 200);
}

TEST_F(GateManagerTest, LabelsShowTheOperationAndNumber) {
    engine::GameObject& object = engine::GameObject::Create("Gate");
    auto& gate = object.AddComponent<game::Gate>();
    auto& label = object.AddComponent<engine::WorldText>();
    gate.gateText = &label;
    gate.multiply = true;
    gate.InitialSetting();
    EXPECT_EQ(label.text, "X" + std::to_string(gate.randomNumber));
    gate.multiply = false;
    gate.InitialSetting();
    EXPECT_EQ(label.text, "+" + std::to_string(gate.randomNumber));
}

TEST_F(GateManagerTest, GateArithmeticIsExactAndClampedInsteadOfOverflowing) {
    struct Case {
        int count, number;
        bool multiply, opposite;
        int expected;
    };
    const Case cases[] = {
        {25, 4, true, true, 6},         {-7, 2, true, true, -3},  // toward zero
        {7, 1, true, true, 7},          {12, 12, false, true, 0},
        {1 << 30, 4, true, false, INT32_MAX},                      // would overflow in 32 bits
        {INT32_MIN + 10, 59, false, true, INT32_MIN},             //
        {INT32_MAX - 5, 15, false, false, INT32_MAX},
        {10, 0, true, true, 10},  // a dividing gate showing 0 leaves the crowd alone
    };
    engine::GameObject& object = engine::GameObject::Create("Gate");
    auto& gate = object.AddComponent<game::Gate>();
    for (const Case& c : cases) {
        gate.randomNumber = c.number;
        gate.multiply = c.multiply;
        gate.isOpposite = c.opposite;
        EXPECT_EQ(gate.Apply(c.count), c.expected) << c.count << " " << c.number;
    }
    EXPECT_TRUE(LogContains("divides by 0"));
}

}  // namespace
