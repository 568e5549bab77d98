/*
 * Checks that sorting shapes by a 64-bit key gives the same drawing order as comparing
 * sortingOrder and depth directly. Both helpers turn a list of shapes into indices into that list,
 * so the results can be compared element by element, which also pins how ties fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/DrawOrder.h"

using engine::DrawOrder;

namespace {

struct Shape {
    int sortingOrder;
    float depth;
};

// The order the painter used before keys: sortingOrder up, depth down, then as added.
std::vector<uint32_t> ComparedOrder(const std::vector<Shape>& shapes) {
    std::vector<uint32_t> order(shapes.size());
    std::iota(order.begin(), order.end(), 0u);
    // The sort must be stable: two shapes equal in both fields keep the order they were added in,
    // and the keyed sort is held to that too.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (shapes[a].sortingOrder != shapes[b].sortingOrder) return shapes[a].sortingOrder < shapes[b].sortingOrder;
        return shapes[a].depth > shapes[b].depth;
    });
    return order;
}

std::vector<uint32_t> KeyedOrder(const std::vector<Shape>& shapes) {
    std::vector<uint64_t> keys;
    keys.reserve(shapes.size());
    for (const Shape& s : shapes) keys.push_back(DrawOrder::Key(s.sortingOrder, s.depth));
    std::vector<uint32_t> order;
    DrawOrder sorter;
    sorter.Sort(keys, order);
    return order;
}

TEST(DrawOrderTest, KeysSortAsTheComparisonDoesTiesIncluded) {
    // Entries 2 and 3, depths -0.0 and 0.0, compare equal and so must stay as added, although
    // their bit patterns differ.
    const std::vector<Shape> edges = {
        {0, 5.0f},  {0, 5.0f},   {0, -0.0f},   {0, 0.0f},  {-3, 1.0f},        {7, 100.0f},
        {0, -2.5f}, {0, 1e-30f}, {0, -1e-30f}, {1, 5.0f},  {INT32_MIN, 0.0f}, {INT32_MAX, 0.0f},
        {0, 1e30f}, {0, -1e30f}, {0, 5.0f},    {-3, 1.0f}, {0, 0.3f},         {0, 1000.0f},
    };
    EXPECT_EQ(KeyedOrder(edges), ComparedOrder(edges));

    // A crowd: thousands of shapes, few sorting orders, depths on a coarse grid so many tie.
    engine::Random::Seed(3);
    std::vector<Shape> crowd;
    crowd.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        crowd.push_back({engine::Random::Range(-1, 3), std::floor(engine::Random::Range(-20.0f, 200.0f)) * 0.5f});
    }
    EXPECT_EQ(KeyedOrder(crowd), ComparedOrder(crowd));
    // No shapes must give no indices.
    EXPECT_TRUE(KeyedOrder({}).empty());
}

}  // namespace
