/*
 * Tests box collision in two stages: the exact overlap test for rotated boxes, and the sweep that
 * finds candidate pairs from axis-aligned bounds. The exact test uses hand-placed boxes whose gaps
 * are known. The sweep is compared with a plain check of every pair over 400 random boxes, rebuilt
 * from the seed for each test. Pairs are put into one common order first, because the sweep's own
 * order is not part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/SweepAndPrune.h"

using engine::Aabb;
using engine::Matrix4x4;
using engine::OrientedBox;
using engine::Quaternion;
using engine::SweepAndPrune;
using engine::Vector3;

namespace {

// By default a unit cube, reaching 0.5 from its centre. Size and scale are separate ways to
// enlarge it: size goes in as the local box, scale through the matrix, and the table checks both.
OrientedBox Box(Vector3 position, Vector3 euler = {}, Vector3 size = Vector3::One(), Vector3 scale = Vector3::One()) {
    return OrientedBox::FromLocalBox(Matrix4x4::TRS(position, Quaternion::Euler(euler), scale), Vector3::Zero(), size);
}

struct OverlapCase {
    const char* name;
    OrientedBox a;
    OrientedBox b;
    bool overlaps;
};

TEST(BoxesOverlap, SeparatingAxesDecide) {
    // Boxes that only touch do not overlap. In "rotated corner misses" the centres are 1.273 apart
    // along the diagonal, but the boxes reach only 0.5 + 0.707 = 1.207. Each crossed ridge reaches
    // 0.707, so they part above 1.414: 1.45 is apart and 1.38 overlaps. A gate of depth 0 still
    // counts: the turned cube reaches 0.683 along z, so from 5.2 it crosses z = 5, and from 6.0 it
    // stops at 5.317.
    const OverlapCase cases[] = {
        {"apart", Box({0, 0, 0}), Box({3, 0, 0}), false},
        {"face contact only", Box({0, 0, 0}), Box({1, 0, 0}), false},
        {"shallow overlap", Box({0, 0, 0}), Box({0.95f, 0.2f, -0.3f}), true},
        // The 45-degree diamond reaches x = 0.707: its corner pokes into the neighbour.
        {"rotated corner inside", Box({0, 0, 0}, {0, 45, 0}), Box({1.1f, 0, 0}), true},
        // Bounds overlap, but the diamond's slanted face passes the neighbour's corner.
        {"rotated corner misses", Box({0, 0, 0}, {0, 45, 0}), Box({0.9f, 0, 0.9f}), false},
        // Two ridges crossing at right angles: only the cross of their edges separates them.
        {"crossed ridges apart", Box({0, 0, 0}, {0, 0, 45}), Box({0, 1.45f, 0}, {45, 0, 0}), false},
        {"crossed ridges touching", Box({0, 0, 0}, {0, 0, 45}), Box({0, 1.38f, 0}, {45, 0, 0}), true},
        {"scale reaches", Box({0, 0, 0}, {}, Vector3::One(), {3, 1, 1}), Box({1.9f, 0, 0}), true},
        {"size reaches", Box({0, 0, 0}, {}, {3, 1, 1}), Box({1.9f, 0, 0}), true},
        {"negative size reads as its magnitude", Box({0, 0, 0}, {}, {-3, 1, 1}), Box({1.9f, 0, 0}), true},
        {"flat gate crossed", Box({0, 0, 5}, {}, {4, 2, 0}), Box({0.5f, 0.5f, 5.2f}, {0, 30, 0}), true},
        {"flat gate behind", Box({0, 0, 5}, {}, {4, 2, 0}), Box({0.5f, 0.5f, 6.0f}, {0, 30, 0}), false},
        {"inside a large box", Box({0, 0, 0}, {10, 20, 30}, {10, 10, 10}),
         Box({1, 1, 1}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::BoxesOverlap(c.a, c.b), c.overlaps) << c.name;
        // The answer must not depend on which box comes first, so every row runs both ways.
        EXPECT_EQ(engine::BoxesOverlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(BoxesOverlap, BoundsEncloseTheRotatedBox) {
    const OrientedBox box = Box({1, 2, 3}, {0, 45, 0}, {2, 1, 2});
    const Aabb bounds = box.Bounds();
    // The half sizes 1 and 1, turned by 45 degrees, reach 0.7071 + 0.7071 along x and z. The turn
    // is about y, so the height stays at 0.5.
    EXPECT_NEAR(bounds.max.x - 1.0f, 1.41421f, 1e-4f);
    EXPECT_NEAR(bounds.min.z - 3.0f, -1.41421f, 1e-4f);
    EXPECT_NEAR(bounds.max.y - 2.0f, 0.5f, 1e-5f);
    EXPECT_FALSE(box.IsAxisAligned());
    EXPECT_TRUE(Box({1, 2, 3}, {}, {2, 1, 2}).IsAxisAligned());
}

// The sweep must report exactly the pairs a comparison of every pair reports.
class SweepAgainstAllPairs : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        std::mt19937 random(GetParam());
        std::uniform_real_distribution<float> place(-20.0f, 20.0f);
        std::uniform_real_distribution<float> extent(0.05f, 3.0f);
        for (int i = 0; i < 400; ++i) {
            // Braces evaluate left to right, so the random draws keep a fixed order; the arguments
            // of an ordinary call would not promise that. Height is squeezed to -2..2 so that
            // plenty of boxes overlap.
            const Vector3 c{place(random), place(random) * 0.1f, place(random)};
            // A few long boxes, like road strips, among small ones.
            const float length = i % 37 == 0 ? 30.0f : extent(random);
            // These are half sizes: a long box, one index in 37, spans 60 along z and so overlaps
            // far more of the others than a small one does.
            const Vector3 h{extent(random), extent(random), length};
            bounds.push_back({c - h, c + h});
            (i % 3 == 0 ? groupA : groupB).push_back(static_cast<uint32_t>(i));
        }
    }
    std::vector<SweepAndPrune::Pair> AllPairs(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) const {
        std::vector<SweepAndPrune::Pair> out;
        for (uint32_t i : a) {
            for (uint32_t j : b) {
                // Holds box indices, smaller first. The two groups share no index, so no pair is
                // added twice.
                if (bounds[i].Overlaps(bounds[j])) out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
        return Sorted(out);
    }
    // Puts the smaller index first and sorts, so that two lists can be compared directly.
    // Duplicates are kept on purpose: a sweep that reports a pair twice fails the comparison.
    static std::vector<SweepAndPrune::Pair> Sorted(std::vector<SweepAndPrune::Pair> pairs) {
        for (auto& p : pairs) p = {std::min(p.first, p.second), std::max(p.first, p.second)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    std::vector<Aabb> bounds;
    std::vector<uint32_t> groupA;
    std::vector<uint32_t> groupB;
};

TEST_P(SweepAgainstAllPairs, BetweenTwoGroups) {
    SweepAndPrune sweep;
    std::vector<SweepAndPrune::Pair> found;
    sweep.FindPairsBetween(bounds, groupA, groupB, found);
    for (const auto& [i, j] : found) {
        // Checked on the raw result, because Sorted swaps indices and would lose which group each
        // one came from.
        ASSERT_TRUE(std::find(groupA.begin(), groupA.end(), i) != groupA.end()) << "first of a pair must come from A";
        ASSERT_TRUE(std::find(groupB.begin(), groupB.end(), j) != groupB.end());
    }
    const auto expected = AllPairs(groupA, groupB);
    // Without this, two empty lists would match and the test would prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Sorted(found), expected);
    // A second sweep over the same scratch buffers finds the same.
    found.clear();
    // The groups trade places, so each pair comes back the other way round and Sorted turns it
    // back before comparing.
    sweep.FindPairsBetween(bounds, groupB, groupA, found);
    EXPECT_EQ(Sorted(found), expected);
}

TEST_P(SweepAgainstAllPairs, WithinOneGroup) {
    SweepAndPrune sweep;
    std::vector<SweepAndPrune::Pair> found;
    sweep.FindPairsWithin(bounds, groupB, found);
    std::vector<SweepAndPrune::Pair> expected;
    for (size_t x = 0; x < groupB.size(); ++x) {
        // Starting at x + 1 visits each pair once and leaves out a box against itself.
        for (size_t y = x + 1; y < groupB.size(); ++y) {
            if (bounds[groupB[x]].Overlaps(bounds[groupB[y]])) expected.emplace_back(groupB[x], groupB[y]);
        }
    }
    EXPECT_EQ(Sorted(found), Sorted(expected));
}

// Each seed builds its own set of boxes and runs both tests on it, which makes six tests.
INSTANTIATE_TEST_SUITE_P(Seeds, SweepAgainstAllPairs, ::testing::Values(1u, 2u, 77u));

}  // namespace
