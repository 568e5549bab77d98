/*
 * Checks that a formation keeps its spawned units in step with the points of the box formation on
 * the same object. Build sets up both components and a unit template, and the first frame after it
 * spawns the units. Tests then change the box's count or offset, or destroy a unit, and run frames
 * to let the formation add, remove or walk units to match.
 */
#include "game/formations/ChibiFormation.h"

#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/formations/ChibiBoxFormation.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;

class ChibiFormationTest : public testing_support::EngineTest {
protected:
    // A box formation of `count` units at (10, 0, 5) with its synchroniser and a unit template.
    void Build(int count) {
        unitTemplate = &engine::GameObject::Create("Unit");
        // The template itself stays inactive, so it does not show up as a unit of its own.
        unitTemplate->SetActive(false);
        engine::GameObject& holder = engine::GameObject::Create("Showcase");
        holder.GetTransform().SetPosition(Vector3(10, 0, 5));
        box = &holder.AddComponent<game::ChibiBoxFormation>();
        box->_unitCount = count;
        formation = &holder.AddComponent<game::ChibiFormation>();
        formation->_chibiPrefab = engine::Ref<engine::GameObject>(*unitTemplate);
    }
    // Evaluates the box afresh, so the result reflects its fields at the time of the call. The
    // points are relative to the holder; add (10, 0, 5) for world positions.
    std::vector<Vector3> Points() const {
        std::vector<Vector3> points;
        for (Vector3 p : box->EvaluatePoints()) points.push_back(p);
        return points;
    }

    // Null until Build runs; the scene owns the objects these point to.
    engine::GameObject* unitTemplate = nullptr;
    game::ChibiBoxFormation* box = nullptr;
    game::ChibiFormation* formation = nullptr;
};

TEST_F(ChibiFormationTest, SpawnsOneUnitOnEachPointUnderItself) {
    Build(5);
    EXPECT_EQ(formation->Formation(), box);  // found on the same object
    Frames(1);
    ASSERT_EQ(formation->SpawnedCount(), 5);
    const std::vector<Vector3> points = Points();
    for (int i = 0; i < 5; ++i) {
        const engine::GameObject& unit = *formation->SpawnedUnits()[static_cast<size_t>(i)];
        EXPECT_EQ(unit.GetTransform().GetParent(), &formation->GetTransform());
        EXPECT_EQ(unit.GetTransform().GetPosition(), Vector3(10, 0, 5) + points[static_cast<size_t>(i)]);
    }
}

TEST_F(ChibiFormationTest, KillRemovesTheNewestUnitsFirst) {
    Build(6);
    Frames(1);
    // A copy of the handles, so the removed units can still be asked about once the formation has
    // dropped them.
    std::vector<engine::Ref<engine::GameObject>> first = formation->SpawnedUnits();
    box->_unitCount = 4;
    Frames(2);
    ASSERT_EQ(formation->SpawnedCount(), 4);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(formation->SpawnedUnits()[i], first[i]);
    // A handle gives null once its object is destroyed, so the units are really gone and not just
    // hidden.
    EXPECT_EQ(first[4].Get(), nullptr);
    EXPECT_EQ(first[5].Get(), nullptr);
}

TEST_F(ChibiFormationTest, UnitsWalkToNewPointsAtTheirSpeed) {
    Build(2);  // one column of two rows; the second row is odd
    formation->_unitSpeed = 3.0f;
    Frames(1);
    // Set after the units have spawned, so the second one has to walk to its new point instead of
    // appearing there.
    box->_nthOffset = 1.0f;  // the odd row's point moves one unit sideways
    const Vector3 target = Vector3(10, 0, 5) + Points()[1];
    const engine::Transform& unit = formation->SpawnedUnits()[1]->GetTransform();
    const Vector3 before = unit.GetPosition();
    Frames(1);
    // One frame lasts 1/60 s, so speed 3 covers 0.05 units.
    EXPECT_NEAR(engine::Distance(before, unit.GetPosition()), 3.0f / 60.0f, 1e-4f);
    // The whole unit of distance takes about 20 frames at that speed; the exact match below also
    // shows that the unit stops on its point without overshooting.
    Frames(30);
    EXPECT_EQ(unit.GetPosition(), target);
}

TEST_F(ChibiFormationTest, UnitsDestroyedElsewhereAreReplacedAndNoTemplateIsReported) {
    Build(3);
    Frames(1);
    engine::Destroy(*formation->SpawnedUnits()[1]);
    Frames(2);
    EXPECT_EQ(formation->SpawnedCount(), 3);

    formation->_chibiPrefab = engine::Ref<engine::GameObject>();
    box->_unitCount = 5;
    Frames(1);
    // Without a template the two extra units are not made, but the three existing ones stay.
    EXPECT_EQ(formation->SpawnedCount(), 3);
    EXPECT_TRUE(LogContains("no unit template"));
}

}  // namespace
