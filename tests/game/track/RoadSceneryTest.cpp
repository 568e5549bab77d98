#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/track/RoadScenery.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using game::RoadScenery;

namespace {

class RoadSceneryTest : public testing_support::EngineTest {
protected:
    RoadScenery& MakeScenery(int props) {
        WriteContent("templates/TestProp.json", R"({"name": "TestProp", "scale": 2})");
        WriteContent("templates/TestReed.json", R"({"name": "TestReed"})");
        GameObject& object = GameObject::Create("Scenery");
        object.SetActive(false);
        auto& scenery = object.AddComponent<RoadScenery>();
        for (int i = 0; i < props; ++i) scenery.props.push_back(&engine::Resources::LoadTemplate("TestProp"));
        scenery.bankProps.push_back(&engine::Resources::LoadTemplate("TestReed"));
        scenery.from = 0;
        scenery.to = 100;
        object.SetActive(true);
        return scenery;
    }
};

// Every prop stands beside the road, in its side's band, within the planted stretch, at a
// size near its template's; bank props stand on the bank.
TEST_F(RoadSceneryTest, PropsStandInTheirBandsBesideTheRoad) {
    RoadScenery& scenery = MakeScenery(3);
    const auto spots = scenery.PropSpots(3);
    ASSERT_EQ(spots.size(), 40u) << "two a step of 5 over 100 units";
    int left = 0;
    for (const RoadScenery::Spot& spot : spots) {
        const float distance = std::abs(spot.position.x);
        const engine::Vector2 band = spot.position.x < 0 ? scenery.leftBand : scenery.rightBand;
        left += spot.position.x < 0 ? 1 : 0;
        EXPECT_GE(distance, band.x);
        EXPECT_LE(distance, band.y);
        EXPECT_GE(spot.position.z, scenery.from - scenery.jitter * scenery.spacing);
        EXPECT_LE(spot.position.z, scenery.to + scenery.jitter * scenery.spacing);
        EXPECT_GE(spot.prop, 0);
        EXPECT_LT(spot.prop, 3);
        EXPECT_NEAR(spot.scale, 1.0f, scenery.sizeJitter + 1e-4f);
    }
    EXPECT_EQ(left, 20) << "as many on each side";
    for (const RoadScenery::Spot& spot : scenery.BankSpots(1)) {
        EXPECT_GE(spot.position.x, scenery.bankX);
        EXPECT_LE(spot.position.x, scenery.bankX + 0.5f);
    }
}

// The layout is the seed's alone: the same twice, another for another seed, and planting it
// draws nothing from the shared generator (a seeded level stays the same).
TEST_F(RoadSceneryTest, LayoutComesFromTheSeedAndLeavesTheSharedGeneratorAlone) {
    engine::Random::Seed(3);
    const float expected = engine::Random::Value();
    engine::Random::Seed(3);
    RoadScenery& scenery = MakeScenery(2);
    Frames(1);
    EXPECT_EQ(engine::Random::Value(), expected);

    const auto first = scenery.PropSpots(2);
    const auto again = scenery.PropSpots(2);
    ASSERT_EQ(first.size(), again.size());
    int sameAsOtherSeed = 0;
    scenery.seed += 1;
    const auto other = scenery.PropSpots(2);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position.x, again[i].position.x);
        EXPECT_EQ(first[i].prop, again[i].prop);
        sameAsOtherSeed += first[i].position.x == other[i].position.x ? 1 : 0;
    }
    EXPECT_LT(sameAsOtherSeed, 3);
}

// The first frame plants one copy a spot under the scenery, at the spot and scaled; without
// templates, or with an empty stretch, nothing is planted.
TEST_F(RoadSceneryTest, FirstFramePlantsTheSpots) {
    RoadScenery& scenery = MakeScenery(2);
    Frames(1);
    const auto spots = scenery.PropSpots(2);
    const auto bank = scenery.BankSpots(1);
    engine::Transform& t = scenery.GetTransform();
    ASSERT_EQ(t.GetChildCount(), static_cast<int>(spots.size() + bank.size()));
    const engine::Transform& firstProp = t.GetChild(0);
    EXPECT_EQ(firstProp.GetLocalPosition().x, spots[0].position.x);
    EXPECT_EQ(firstProp.GetLocalPosition().z, spots[0].position.z);
    EXPECT_NEAR(firstProp.GetLocalScale().y, 2.0f * spots[0].scale, 1e-5f);

    EXPECT_TRUE(scenery.PropSpots(0).empty());
    scenery.to = scenery.from;
    EXPECT_TRUE(scenery.PropSpots(2).empty());
    EXPECT_TRUE(scenery.BankSpots(1).empty());
}

// Authored numbers cannot make the layout endless: a step too small to move a large
// coordinate, a step of almost nothing, or one that is not a number.
TEST_F(RoadSceneryTest, ALayoutIsBoundedWhateverItsNumbers) {
    RoadScenery& scenery = MakeScenery(1);
    struct Case {
        float from, to, spacing;
        size_t most;
    };
    const Case cases[] = {{1e9f, 2e9f, 1.0f, size_t{2} * RoadScenery::kMostSpots},
                          {0.0f, 100.0f, 1e-20f, size_t{2} * RoadScenery::kMostSpots},
                          {0.0f, 100.0f, std::nanf(""), 0},
                          {std::nanf(""), 100.0f, 5.0f, 0}};
    for (const Case& c : cases) {
        scenery.from = c.from;
        scenery.to = c.to;
        scenery.spacing = scenery.bankSpacing = c.spacing;
        EXPECT_LE(scenery.PropSpots(1).size(), c.most) << c.from << " " << c.spacing;
        EXPECT_LE(scenery.BankSpots(1).size(), c.most / 2) << c.from << " " << c.spacing;
    }
}

}  // namespace
