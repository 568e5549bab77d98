/*
 * Checks the layout a track generator builds along z. The fixture writes small templates, hangs a
 * start marker and a TrackManager on a road object, and lets one frame run the build, after which
 * the placed pieces are read back as the road's children. ReplayLayout computes the same layout
 * separately by making the same random draws in the same order, so both sides must start from the
 * same seed. The other cases cover a single template, pieces without an obstacle, bad
 * configuration and the shuffle on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/track/TrackManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using game::TrackManager;

namespace {

// Two usable pieces of different widths, one without an Obstacle, and gate sections with
// and without an enemy crowd.
class TrackManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("templates/Narrow.json", R"({"name": "Narrow", "position": [1.5, 0.5, 99],
            "components": [{"type": "Cactus", "Width": 3}]})");
        // The Hammer sits on a child, so the width of 6 is found only if the search for an
        // obstacle goes below the root.
        WriteContent("templates/Wide.json", R"({"name": "Wide", "position": [-2, 3, 0], "rotation": [0, 0, 30],
            "children": [{"name": "Head", "components": [{"type": "Hammer", "Width": 6}]}]})");
        WriteContent("templates/Scenery.json", R"({"name": "Scenery", "position": [3, 0, 0]})");
        WriteContent("templates/EnemyDot.json", R"({"name": "EnemyDot"})");
        WriteContent("templates/Section.json", R"({"name": "Section", "children": [
            {"name": "Zone", "children": [{"name": "Enemies",
              "components": [{"type": "EnemyManager", "enemyPrefab": "template:EnemyDot"}]}]}]})");
        WriteContent("templates/EmptySection.json", R"({"name": "EmptySection"})");
    }

    // Places nothing itself: the build and its random draws happen in the next frame. A test that
    // needs a known layout therefore seeds after this call and before Frames(1).
    TrackManager& MakeTrack(const std::vector<std::string>& pieces, const std::string& section = "Section") {
        GameObject& road = GameObject::Create("Road");
        GameObject& start = GameObject::Create("Start", &road.GetTransform());
        start.GetTransform().SetPosition({0, 0, kStartZ});
        // Components awake as they are added, so the references go on an inactive object.
        road.SetActive(false);
        auto& track = road.AddComponent<TrackManager>();
        track.roadMeshHolder = &road.GetTransform();
        track.startLine = &start.GetTransform();
        for (const auto& name : pieces) track.obstaclePrefabs.emplace_back(&engine::Resources::LoadTemplate(name));
        track.gatePrefab = &engine::Resources::LoadTemplate(section);
        road.SetActive(true);
        return track;
    }

    // Everything the generator placed, in placing order (the start marker is child 0).
    static std::vector<GameObject*> Placed(const TrackManager& track) {
        std::vector<GameObject*> placed;
        const engine::Transform& road = track.GetTransform();
        for (int i = 1; i < road.GetChildCount(); ++i) placed.push_back(&road.GetChild(i).GetGameObject());
        return placed;
    }

    static constexpr float kStartZ = 5.0f;
};

struct Expected {
    std::string name;
    float z;
};

// Mirrors the Width values in the templates above and must change with them. Any name but "Narrow"
// gives 6, so "Scenery" has to be skipped before asking.
float Width(const std::string& name) { return name == "Narrow" ? 3.0f : 6.0f; }

// The draws the generator makes, replayed from the same seed: per run two picks and one
// shuffle draw, then one jitter per usable piece.
std::vector<Expected> ReplayLayout(uint32_t seed, const std::vector<std::string>& pieces, float& endZ) {
    engine::Random::Seed(seed);
    std::vector<Expected> layout;
    // The cursor starts 10 past the marker at 5, so a Narrow drawn first lands at 15 + 3 = 18.
    float z = 5.0f + 10.0f;
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> queue;
        queue.reserve(2);
        for (int i = 0; i < 2; ++i)
            queue.push_back(pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))]);
        // The upper bound is exclusive, so k is 0 or 1: 0 exchanges the two picks and 1 swaps the
        // last with itself, leaving the order alone.
        const int k = engine::Random::Range(0, 2);
        std::swap(queue[1], queue[static_cast<size_t>(k)]);
        for (const auto& name : queue) {
            // Skipping comes before the jitter draw. A draw spent here would shift every later
            // number and break the match with the generator.
            if (name == "Scenery") continue;
            // The width goes on before the position is taken, the gap after it. With a jitter of
            // 0.5, a Narrow at 18 moves the cursor to 30.5 and a following Wide lands at 36.5.
            z += Width(name);
            layout.push_back({name, z});
            z += 12.0f + engine::Random::Range(-2.0f, 2.0f);
        }
        // Sections stand between runs, so three runs give two of them, with 10 units before and
        // after each.
        if (run < 2) {
            z += 10.0f;
            layout.push_back({"Section", z});
            z += 10.0f;
        }
    }
    endZ = z;
    return layout;
}

TEST_F(TrackManagerTest, CursorAddsWidthGapAndJitterAndSkipsPiecesWithoutAnObstacle) {
    const std::vector<std::string> pieces = {"Narrow", "Wide", "Scenery"};
    for (uint32_t seed : {1u, 7u, 42u, 2024u}) {
        engine::SceneManager::Reset();
        float endZ = 0.0f;
        const std::vector<Expected> expected = ReplayLayout(seed, pieces, endZ);
        TrackManager& track = MakeTrack(pieces);
        // The replay has already used up draws from this seed, so it is set again for the
        // generator to start at the same point.
        engine::Random::Seed(seed);
        Frames(1);

        const std::vector<GameObject*> placed = Placed(track);
        ASSERT_EQ(placed.size(), expected.size()) << seed;
        int sections = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const engine::Transform& t = placed[i]->GetTransform();
            // The number in the name is the 1-based place among all placed objects, sections
            // included. A skipped piece takes no number.
            EXPECT_EQ(placed[i]->GetName(), expected[i].name + std::to_string(i + 1)) << seed << " piece " << i;
            EXPECT_NEAR(t.GetPosition().z, expected[i].z, 1e-3f) << seed << " piece " << i;
            if (expected[i].name == "Narrow") {
                // The template's own x and y stay; its authored z does not.
                EXPECT_FLOAT_EQ(t.GetPosition().x, 1.5f);
                EXPECT_FLOAT_EQ(t.GetPosition().y, 0.5f);
            } else if (expected[i].name == "Wide") {
                EXPECT_FLOAT_EQ(t.GetPosition().x, -2.0f);
                EXPECT_NEAR(t.GetLocalEulerAngles().z, 30.0f, 1e-3f);
            } else {
                auto* crowd = placed[i]->GetComponentInChildren<game::EnemyManager>();
                ASSERT_NE(crowd, nullptr);
                // The crowd grows by section: 20 enemies in the first, 40 in the second. The
                // counter moves on after the comparison.
                EXPECT_EQ(crowd->EnemyCountValue(), sections++ == 0 ? 20 : 40);
            }
        }
        EXPECT_EQ(sections, 2);
        EXPECT_NEAR(track.CurrentZ(), endZ, 1e-3f) << seed;
    }
}

TEST_F(TrackManagerTest, OneTemplateDrawnTwiceIsPlacedTwiceOneAfterTheOther) {
    TrackManager& track = MakeTrack({"Wide"});
    Frames(1);
    const std::vector<GameObject*> placed = Placed(track);
    ASSERT_EQ(placed.size(), 8u);  // 2 + section + 2 + section + 2
    const float first = placed[0]->GetTransform().GetPosition().z;
    const float second = placed[1]->GetTransform().GetPosition().z;
    // An exact value is possible because no jitter is drawn before the first piece: 5 + 10 + 6 =
    // 21.
    EXPECT_FLOAT_EQ(first, kStartZ + 10.0f + 6.0f);
    // Gap, jitter within +-2, then the next piece's own width.
    EXPECT_GE(second - first, 12.0f - 2.0f + 6.0f);
    EXPECT_LE(second - first, 12.0f + 2.0f + 6.0f);
    EXPECT_EQ(placed[1]->GetName(), "Wide2");
}

TEST_F(TrackManagerTest, RunsOfPiecesWithoutAnObstacleLeaveOnlyTheSectionsAndTheCursorStill) {
    TrackManager& track = MakeTrack({"Scenery"});
    Frames(1);
    const std::vector<GameObject*> placed = Placed(track);
    ASSERT_EQ(placed.size(), 2u);
    // From 15, the 10 before the first section gives 25. Ten after it and ten before the next give
    // 45, and the last 10 leaves the cursor at 55.
    EXPECT_FLOAT_EQ(placed[0]->GetTransform().GetPosition().z, kStartZ + 20.0f);
    EXPECT_FLOAT_EQ(placed[1]->GetTransform().GetPosition().z, kStartZ + 40.0f);
    EXPECT_FLOAT_EQ(track.CurrentZ(), kStartZ + 50.0f);
}

TEST_F(TrackManagerTest, ConfigurationFaultsEndTheBuildWhereTheyAreMetAndKeepWhatWasPlaced) {
    TrackManager& none = MakeTrack({});
    Frames(1);
    EXPECT_TRUE(Placed(none).empty());
    EXPECT_TRUE(LogContains("has no obstacle templates"));

    engine::SceneManager::Reset();
    TrackManager& crowdless = MakeTrack({"Narrow"}, "EmptySection");
    Frames(1);
    const std::vector<GameObject*> placed = Placed(crowdless);
    ASSERT_EQ(placed.size(), 3u);  // the first run and the section that stopped the build
    EXPECT_EQ(placed[2]->GetName(), "EmptySection3");
    EXPECT_TRUE(LogContains("holds no enemy crowd"));
}

TEST(TrackManagerShuffle, TwoElementsSwapWithEvenOdds) {
    engine::Random::Seed(12345);
    // The share of swaps has a standard deviation of sqrt(0.25 / 20000), about 0.0035, which sets
    // the tolerance below. The fixed seed makes the outcome repeatable.
    constexpr int kTrials = 20000;
    int swapped = 0;
    for (int i = 0; i < kTrials; ++i) {
        std::vector<int> pair = {0, 1};
        TrackManager::ShuffleList(pair);
        swapped += pair[0] == 1 ? 1 : 0;
    }
    // Four standard deviations of a fair coin over 20,000 throws is about 0.014.
    EXPECT_NEAR(static_cast<double>(swapped) / kTrials, 0.5, 0.014);
}

TEST(TrackManagerShuffle, ShortListsDrawNothing) {
    engine::Random::Seed(99);
    // This is the first number after the seed. Getting it again after both shuffles shows that
    // they took nothing from the shared random sequence.
    const int fresh = engine::Random::Range(0, 1000000);
    engine::Random::Seed(99);
    std::vector<int> empty;
    std::vector<int> single = {7};
    TrackManager::ShuffleList(empty);
    TrackManager::ShuffleList(single);
    EXPECT_EQ(single, std::vector<int>{7});
    EXPECT_EQ(engine::Random::Range(0, 1000000), fresh);
}

}  // namespace
