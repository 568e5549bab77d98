/*
 * Covers the gates a crowd runs through: how a group shares out their roles, how a gate changes a
 * count and how it is labelled and dressed. A GateManager assigns roles and numbers to its four
 * gates on its first frame, which is checked over many seeds. The remaining tests drive a single
 * Gate directly: InitialSetting draws a number and writes the plain label, Apply does the
 * arithmetic, and SetIcon picks the icon, panel material and sign from the life-game data.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "game/track/Gate.h"
#include "game/track/GateManager.h"
#include "tests/support/EngineTest.h"

namespace {

class GateManagerTest : public testing_support::EngineTest {};

TEST_F(GateManagerTest, EveryGroupHasOneMultiplierAndOneOpponentPerRow) {
    int multiplierWasOpponent = 0;
    int opponentOnLeft = 0;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        // Each seed starts from an empty scene, so groups of earlier rounds neither run in this
        // frame nor take draws from the generator.
        engine::SceneManager::Reset();
        engine::GameObject& group = engine::GameObject::Create("Group");
        auto& manager = group.AddComponent<game::GateManager>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& gateObject =
                engine::GameObject::Create("Gate" + std::to_string(i), &group.GetTransform());
            // The order matters: entries 0 and 1 form the first row, 2 and 3 the second.
            manager.gateList.emplace_back(&gateObject.AddComponent<game::Gate>());
        }
        // The gates are listed only after the manager is created, so the roles are dealt in the
        // next frame. Seeding right before it ties the result to this seed.
        engine::Random::Seed(seed);
        Frames(1);

        int multipliers = 0;
        for (size_t i = 0; i < 4; ++i) {
            const game::Gate& gate = *manager.gateList[i];
            if (gate.multiply) {
                ++multipliers;
                multiplierWasOpponent += gate.isOpposite ? 1 : 0;
                // An opposing multiplier may be 1, which divides by one and changes nothing, but
                // the player's own starts at 2. Additive gates draw from 15 to 59 on either side.
                EXPECT_GE(gate.randomNumber, gate.isOpposite ? 1 : 2) << seed;
                EXPECT_LE(gate.randomNumber, 4) << seed;
            } else {
                EXPECT_GE(gate.randomNumber, 15) << seed;
                EXPECT_LE(gate.randomNumber, 59) << seed;
            }
        }
        EXPECT_EQ(multipliers, 1) << seed;
        // Exactly one gate of each row is an opponent, so the two flags must differ.
        EXPECT_NE(manager.gateList[0]->isOpposite, manager.gateList[1]->isOpposite) << seed;
        EXPECT_NE(manager.gateList[2]->isOpposite, manager.gateList[3]->isOpposite) << seed;
        opponentOnLeft += manager.gateList[0]->isOpposite ? 1 : 0;
    }
    // Both sides and both kinds of multiplier turn up over many groups.
    EXPECT_GT(multiplierWasOpponent, 30);
    // An even chance gives about 150 of 300 groups, with a standard deviation near 9, so limits of
    // 100 and 200 leave ample room.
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
    // The label is compared with the number the gate holds after the call, so the test does not
    // depend on what was drawn.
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
    // The four kinds are: multiply, divide (multiply and opposite), add, and subtract (opposite
    // alone). Division drops the remainder, so 25 / 4 gives 6. A result outside the 32-bit range
    // stops at its end: INT32_MAX - 5 plus 15 would be 10 too large and gives INT32_MAX.
    const Case cases[] = {
        {25, 4, true, true, 6},
        {-7, 2, true, true, -3},  // toward zero
        {7, 1, true, true, 7},
        {12, 12, false, true, 0},
        {1 << 30, 4, true, false, INT32_MAX},          // would overflow in 32 bits
        {INT32_MIN + 10, 59, false, true, INT32_MIN},  //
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
    // The last case, a division by 0, must also leave a message in the log.
    EXPECT_TRUE(LogContains("divides by 0"));
}

}  // namespace

namespace {

// Gates for the SetIcon tests, built by hand so that side, kind and number are fixed and not
// drawn.
class GateIconTest : public testing_support::EngineTest {
protected:
    // A gate with a label, an icon (hidden until dressed) and a panel mesh.
    game::Gate& MakeGate(bool multiply, bool opposite, int number) {
        engine::GameObject& object = engine::GameObject::Create("Gate");
        auto& gate = object.AddComponent<game::Gate>();
        engine::GameObject& panel = engine::GameObject::Create("Panel", &object.GetTransform());
        panel.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&own_);
        engine::GameObject& icon = engine::GameObject::Create("Icon", &object.GetTransform());
        gate.gateIcon = &icon.AddComponent<engine::SpriteRenderer>();
        // Starting hidden lets the tests see that SetIcon itself shows the icon.
        icon.SetActive(false);
        gate.gateText = &engine::GameObject::Create("Label", &object.GetTransform()).AddComponent<engine::WorldText>();
        gate.gate_screen = &own_;
        gate.gate_screen_oppo = &opponent_;
        gate.multiply = multiply;
        gate.isOpposite = opposite;
        gate.randomNumber = number;
        // The label starts as X or + even for an opposing gate; SetIcon has to turn "+20" into
        // "-20" and "X3" into "/3".
        gate.gateText->text = (multiply ? "X" : "+") + std::to_string(number);
        return gate;
    }
    // Returns the material by address, so a test can tell own_ from opponent_. The panel is the
    // only mesh in the gate, and the search includes inactive children.
    static const engine::Material* PanelMaterial(const game::Gate& gate) {
        return gate.GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true)->DrawnMaterial();
    }
    // These live in the fixture because gates and renderers keep pointers to them for the whole
    // test.
    engine::Material own_{"own", engine::Color{0, 0, 1, 0.5f}};
    engine::Material opponent_{"opponent", engine::Color{1, 0, 0, 0.5f}};
    engine::Sprite jobIcon_{"job", 4, 4};
    engine::Sprite rivalIcon_{"rival", 4, 4};
};

TEST_F(GateIconTest, EachSideGetsItsIconMaterialAndSign) {
    // Target: job 1 of tribe 0. Opponent: job 1 of tribe 1.
    game::TribeData tribes[2];
    // Both sides use job 1, but of different tribes, so reading the wrong tribe shows the wrong
    // sprite. Job 0 is given no icon, which exposes a wrong job index.
    tribes[0].jobs.resize(2);
    tribes[1].jobs.resize(2);
    tribes[0].jobs[1].jobIcon = &jobIcon_;
    tribes[1].jobs[1].jobIcon = &rivalIcon_;
    auto& lifeGame = engine::GameObject::Create("LifeGame").AddComponent<game::LifeGameDataManager>();
    lifeGame.tribeDatas = {&tribes[0], &tribes[1]};
    lifeGame.choicedTribe = 0;
    lifeGame.choicedJob = 1;
    lifeGame.opponentTribe = 1;
    lifeGame.opponentJob = 1;

    struct Case {
        bool multiply, opposite;
        const char* text;
        const engine::Material* material;
        const engine::Sprite* icon;
    };
    const Case cases[] = {
        {false, false, "+20", &own_, &jobIcon_},
        {true, false, "X3", &own_, &jobIcon_},
        {false, true, "-20", &opponent_, &rivalIcon_},
        {true, true, "/3", &opponent_, &rivalIcon_},
    };
    // Each case builds a new gate, because SetIcon rewrites the label it finds.
    for (const Case& c : cases) {
        game::Gate& gate = MakeGate(c.multiply, c.opposite, c.multiply ? 3 : 20);
        gate.SetIcon();
        EXPECT_EQ(gate.gateText->text, c.text);
        EXPECT_EQ(PanelMaterial(gate), c.material) << c.text;
        EXPECT_EQ(gate.gateIcon->sprite.Get(), c.icon) << c.text;
        EXPECT_TRUE(gate.gateIcon->GetGameObject().ActiveSelf());
    }
}

TEST_F(GateIconTest, WithoutLifeGameDataTheIconIsClearedAndStillShown) {
    game::Gate& gate = MakeGate(false, true, 30);
    // A sprite is set beforehand, so the null afterwards shows that the icon was cleared and not
    // merely never assigned.
    gate.gateIcon->sprite = &jobIcon_;
    gate.SetIcon();
    EXPECT_EQ(gate.gateIcon->sprite.Get(), nullptr);
    EXPECT_TRUE(gate.gateIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(gate.gateText->text, "-30");
}

}  // namespace
