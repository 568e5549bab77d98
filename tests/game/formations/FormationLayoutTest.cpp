#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/PerlinNoise.h"
#include "engine/scene/GameObject.h"
#include "game/formations/ChibiBoxFormation.h"
#include "game/formations/HexagonFormation.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector3;
using FormationLayoutTest = testing_support::EngineTest;

std::vector<Vector3> ReadAll(game::FormationBase& formation) {
    std::vector<Vector3> points;
    for (Vector3 p : formation.EvaluatePoints()) points.push_back(p);
    return points;
}

game::ChibiBoxFormation& MakeBox(int count, bool hollow = false) {
    auto& box = engine::GameObject::Create("Box").AddComponent<game::ChibiBoxFormation>();
    box._unitCount = count;
    box._hollow = hollow;
    return box;
}

// The noise at (0, 0): the shift every point gets when `_noise` is 0.
const float kNoiseAtOrigin = engine::PerlinNoise(0.0f, 0.0f);

TEST_F(FormationLayoutTest, BoxCountsAndCells) {
    struct Case {
        int count;
        bool hollow;
        size_t points;
    };
    const Case cases[] = {{0, false, 0}, {-3, false, 0},  {1, false, 1}, {9, false, 9},
                          {9, true, 8},  {10, false, 10}, {16, true, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(MakeBox(c.count, c.hollow)).size(), c.points) << c.count << (c.hollow ? " hollow" : "");
    }

    // One unit: the single cell sits half a cell off the origin on both axes.
    const std::vector<Vector3> one = ReadAll(MakeBox(1));
    EXPECT_EQ(one[0], Vector3(-0.5f + kNoiseAtOrigin, 0, -0.5f + kNoiseAtOrigin));

    // Ten: 4 rows, 3 columns, centred on (1.5, 0, 2); column 0 holds 4 units, columns 1 and 2 three each.
    const std::vector<Vector3> ten = ReadAll(MakeBox(10));
    const float shift = kNoiseAtOrigin;
    const std::vector<Vector3> expected = {{-1.5f, 0, -2}, {-1.5f, 0, -1}, {-1.5f, 0, 0}, {-1.5f, 0, 1},  // column 0
                                           {-0.5f, 0, -2}, {-0.5f, 0, -1}, {-0.5f, 0, 0},                 // column 1
                                           {0.5f, 0, -2},  {0.5f, 0, -1},  {0.5f, 0, 0}};                 // column 2
    ASSERT_EQ(ten.size(), expected.size());
    for (size_t i = 0; i < ten.size(); ++i) {
        EXPECT_EQ(ten[i], expected[i] + Vector3(shift, 0, shift)) << "point " << i;
    }

    // Hollow nine: the centre cell (1, 1) is left out.
    for (const Vector3& p : ReadAll(MakeBox(9, true))) {
        EXPECT_FALSE(p.x == -0.5f + shift && p.z == -0.5f + shift) << "centre cell present";
    }
}

TEST_F(FormationLayoutTest, BoxSpreadScalesPositionsAndNoiseAndOddRowsShift) {
    game::ChibiBoxFormation& box = MakeBox(4);
    box.Spread = 2.0f;
    box._nthOffset = 0.25f;
    const std::vector<Vector3> points = ReadAll(box);  // 2 x 2: (x, z) = (0,0), (0,1), (1,0), (1,1)
    ASSERT_EQ(points.size(), 4u);
    const float n = kNoiseAtOrigin;
    EXPECT_EQ(points[0], Vector3((-1 + n) * 2, 0, (-1 + n) * 2));
    EXPECT_EQ(points[1], Vector3((-1 + 0.25f + n) * 2, 0, (0 + n) * 2));  // row 1 is odd
    EXPECT_EQ(points[3], Vector3((0 + 0.25f + n) * 2, 0, (0 + n) * 2));
}

TEST_F(FormationLayoutTest, NoiseZeroShiftsEveryPointEquallyAndNoiseOnVariesIt) {
    game::ChibiBoxFormation& box = MakeBox(12);
    box._noise = 0.0f;
    const std::vector<Vector3> still = ReadAll(box);
    box._noise = 0.37f;
    const std::vector<Vector3> noisy = ReadAll(box);
    auto& hexagon = engine::GameObject::Create("Hex").AddComponent<game::HexagonFormation>();
    hexagon._unitCount = 19;
    hexagon.Spread = 3.0f;
    const std::vector<Vector3> hexShifted = ReadAll(hexagon);
    hexagon.Spread = 0.0f;
    const std::vector<Vector3> hexPlain = ReadAll(hexagon);

    std::vector<float> shifts;
    for (size_t i = 0; i < noisy.size(); ++i) shifts.push_back(noisy[i].x - still[i].x);
    EXPECT_NE(*std::min_element(shifts.begin(), shifts.end()), *std::max_element(shifts.begin(), shifts.end()));
    for (size_t i = 0; i < hexPlain.size(); ++i) {
        // The hexagon's spread scales only the noise: the same shift on every point.
        EXPECT_FLOAT_EQ(hexShifted[i].x - hexPlain[i].x, 3.0f * kNoiseAtOrigin);
        EXPECT_FLOAT_EQ(hexShifted[i].z - hexPlain[i].z, 3.0f * kNoiseAtOrigin);
        EXPECT_EQ(hexShifted[i].y, 0.0f);
    }
}

TEST_F(FormationLayoutTest, HexagonHoldsTheLargestFullHexagonWithinTheCount) {
    auto& hexagon = engine::GameObject::Create("Hex").AddComponent<game::HexagonFormation>();
    hexagon.Spread = 0.0f;
    hexagon._hexagonSpacing = 2.0f;
    const std::pair<int, size_t> cases[] = {{0, 0}, {1, 1}, {6, 1}, {7, 7}, {20, 19}, {37, 37}, {40, 37}};
    for (auto [count, points] : cases) {
        hexagon._unitCount = count;
        EXPECT_EQ(ReadAll(hexagon).size(), points) << "count " << count;
    }

    hexagon._unitCount = 7;
    const std::vector<Vector3> seven = ReadAll(hexagon);
    EXPECT_EQ(seven[0], Vector3());
    // The ring starts one step along +x from the corner at (-x, -z) and ends on that corner.
    EXPECT_NEAR(seven[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(seven[1].z, -1.7320508f, 1e-5f);
    EXPECT_NEAR(seven[6].x, -1.0f, 1e-5f);
    EXPECT_NEAR(seven[6].z, -1.7320508f, 1e-5f);
    for (size_t i = 1; i < seven.size(); ++i) EXPECT_NEAR(seven[i].Magnitude(), 2.0f, 1e-5f) << i;

    hexagon._unitCount = 37;
    const std::vector<Vector3> four = ReadAll(hexagon);
    EXPECT_NEAR(four.back().x, -3.0f, 1e-4f);  // ring 4's last point is its starting corner
    EXPECT_NEAR(four.back().z, -5.1961524f, 1e-4f);
}

TEST_F(FormationLayoutTest, HexagonHelpers) {
    auto& hexagon = engine::GameObject::Create("Hex").AddComponent<game::HexagonFormation>();
    EXPECT_EQ(game::HexagonFormation::CalculateHexagonLayer(-5), 1);
    EXPECT_EQ(game::HexagonFormation::CalculateHexagonLayer(1), 1);
    EXPECT_EQ(game::HexagonFormation::CalculateHexagonLayer(8), 3);
    EXPECT_EQ(game::HexagonFormation::CalculateHexagonLayer(19), 3);
    EXPECT_EQ(hexagon.GenerateLayerPositions(0, 5).size(), 0u);
    EXPECT_EQ(hexagon.GenerateLayerPositions(3, 5).size(), 5u);  // a partial ring stops early
    EXPECT_EQ(hexagon.GenerateLayerPositions(3, 100).size(), 12u);

    hexagon._unitCount = 10;  // a line of three past the 7-point hexagon's last point (-0.5, -√3/2)
    const std::vector<Vector3> extra = hexagon.QueueExtraUnits(10, 7);
    ASSERT_EQ(extra.size(), 3u);
    EXPECT_NEAR(extra[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(extra[2].x, 2.5f, 1e-5f);
    EXPECT_NEAR(extra[2].z, -0.8660254f, 1e-5f);
    hexagon._unitCount = 0;  // no hexagon to continue from: the line starts at the centre
    EXPECT_EQ(hexagon.QueueExtraUnits(2, 0), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
}

TEST_F(FormationLayoutTest, SequenceIsLazySinglePassAndEachEvaluationIsFresh) {
    game::ChibiBoxFormation& box = MakeBox(4);
    game::PointSequence sequence = box.EvaluatePoints();
    box._unitCount = 9;  // read when evaluated: this sequence still has 4
    int read = 0;
    for (Vector3 p : sequence) {
        (void)p;
        ++read;
    }
    EXPECT_EQ(read, 4);
    EXPECT_FALSE(sequence.MoveNext());
    EXPECT_THROW(sequence.Reset(), std::logic_error);
    EXPECT_THROW((void)sequence.begin(), std::logic_error);
    EXPECT_EQ(ReadAll(box).size(), 9u);  // a new evaluation reads the fields as they are now
}

}  // namespace
