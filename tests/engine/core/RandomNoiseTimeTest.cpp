/*
 * Checks random draws, Perlin noise and the frame clock, partly through ranges and partly through
 * pinned numbers. The random functions share one generator, so a test that relies on particular
 * draws seeds it first and then keeps the order of its calls fixed. Noise depends on its inputs
 * alone and must not react to that seed. The clock is shared state as well, and its fixture resets
 * it around each test.
 */
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min, max;
    };
    // Ranges at both ends of int show up overflow in the bound arithmetic, and {7, 8} has just one
    // possible value. No range holds more than four values, so 400 draws are ample to meet each of
    // them.
    const Case cases[] = {{0, 3}, {-2, 2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 2}, {7, 8}};
    Random::Seed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(c.max) - c.min));  // each value came up
    }
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    // The difference between these bounds does not fit in an int, so the empty range must be
    // recognised without subtracting.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, ValueCoversZeroToOne) {
    Random::Seed(2);
    // Starting each extreme at the opposite end lets the draws pull it outwards. Even draws would
    // put about 20 of the 20000 in each outer thousandth.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, FloatRangeReachesBothEndsAndNeverPassesThem) {
    // Between two neighbouring floats every draw lands on one end or the other.
    const float min = 1.0f;
    // The next float above 1, so no value lies between the two ends.
    const float max = std::nextafter(1.0f, 2.0f);
    Random::Seed(3);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(min, max));
    EXPECT_EQ(seen, (std::set<float>{min, max}));

    // A range whose width rounds up: the top draw (Value() of exactly 1) used to land one
    // float past the end. With this seed one of the first draws is that top draw.
    const float low = -1.0f;
    // Floats just above 1 are about 1.19e-7 apart, so the width 1 + 9e-8 rounds up to 1 + 1.19e-7.
    // Adding that to -1 gives 1.19e-7, which is past the intended end of 9e-8.
    const float high = 9e-8f;
    Random::Seed(3406);
    int atHigh = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(low, high);
        ASSERT_GE(v, low);
        ASSERT_LE(v, high) << "draw " << i;
        atHigh += v == high ? 1 : 0;
    }
    // Without at least one draw at the top end, the loop would pass without having met the
    // rounding case.
    EXPECT_GE(atHigh, 1);
}

TEST(Random, SeedRepeatsTheSequence) {
    // Seeds on every call, so each list starts from the beginning of its sequence. Mixing the
    // three kinds of draw shows that they all follow the seed.
    const auto draws = [](uint32_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Value());
            out.push_back(Random::Range(-3.0f, 3.0f));
        }
        return out;
    };
    const std::vector<float> first = draws(1234);
    EXPECT_EQ(draws(1234), first);
    EXPECT_NE(draws(1235), first);
}

// The draws a seed gives are pinned, whatever standard library the build has: the web
// build's libc++ and the desktop's libstdc++ play the same runs from the same seed.
TEST(Random, SeedGivesTheSameDrawsInEveryBuild) {
    // Each expected number depends on the draws before it, so adding, removing or reordering calls
    // changes the rest.
    Random::Seed(5);
    EXPECT_EQ(Random::Range(0, 1000), 221);
    EXPECT_EQ(Random::Range(-7, 7), -7);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), 1592283118);
    EXPECT_EQ(Random::Range(0, 3), 2);
    // The divisor is 2 to the 24th power. A float holds every such fraction from 0 to 1 exactly,
    // which allows an exact comparison.
    EXPECT_EQ(Random::Value(), 3468172.0f / 16777216.0f);
    EXPECT_EQ(Random::Value(), 6102492.0f / 16777216.0f);
#if defined(__GLIBCXX__)
    // The same numbers as libstdc++'s own distribution, range after range.
    std::mt19937 reference(77);
    // A generator of its own picks the ranges, so that choosing them uses up no draws from the two
    // sequences being compared.
    std::mt19937 ranges(3);
    Random::Seed(77);
    for (int i = 0; i < 5000; ++i) {
        // Halving keeps low within about 1.07 billion of zero.
        const int low = static_cast<int>(ranges()) / 2;
        // Even passes use widths from 1 to 10, odd passes widths up to 2000000000.
        const int width = 1 + static_cast<int>(ranges() % (i % 2 == 0 ? 10u : 2000000000u));
        // The test against INT_MAX - width comes before the addition, because low + width could
        // overflow.
        const int high = low > INT_MAX - width ? INT_MAX : low + width;
        // The standard distribution includes its upper bound and Range does not, hence the minus
        // one.
        std::uniform_int_distribution<int64_t> expected(low, static_cast<int64_t>(high) - 1);
        ASSERT_EQ(Random::Range(low, high), expected(reference)) << low << ".." << high;
    }
#endif
}

TEST(PerlinNoise, SameValueForTheSameInputOnEveryRun) {
    // Values as the noise has always produced them; levels laid out with it must not move.
    struct Case {
        float x, y, expected;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.25f},
        {3.7f, -1.2f, 0.351771891f},
        {-20.25f, 13.5f, 0.568969727f},
        {255.5f, 0.75f, 0.612060547f},
        {1000.3f, -2000.6f, 0.467540741f},
        {0, 0, 0.5f},
        {-3, 5, 0.5f},  // every lattice point sits at the middle
    };
    for (const uint32_t seed : {1u, 99u}) {
        Random::Seed(seed);  // the random seed does not matter
        for (const Case& c : cases) {
            // The tolerance leaves room for small rounding differences between builds.
            EXPECT_NEAR(PerlinNoise(c.x, c.y), c.expected, 1e-6f) << c.x << ", " << c.y;
        }
    }
}

TEST(PerlinNoise, StaysWithinZeroToOneAndUsesMostOfIt) {
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Steps that do not divide a cell evenly make the samples land at varied places inside
            // the cells, on both sides of zero.
            const float n = PerlinNoise(static_cast<float>(i) * 0.137f - 13.0f, static_cast<float>(j) * 0.129f - 11.0f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(PerlinNoise, NearbyInputsGiveNearbyValues) {
    // Walk across cell borders, negative cells and the wrap of the lattice at 256.
    struct Walk {
        float x, y, dx, dy;
    };
    // Each walk is 3000 steps of 0.001, three units long. The last goes from 254.6 to 257.6 and so
    // crosses 256; the third moves diagonally with a direction of length 1.
    const Walk walks[] = {{-2.5f, 0.3f, 1, 0}, {0.7f, -2.5f, 0, 1}, {-1.9f, -1.7f, 0.6f, 0.8f}, {254.6f, 3.2f, 1, 0}};
    constexpr float kStep = 1e-3f;
    for (const Walk& w : walks) {
        float previous = PerlinNoise(w.x, w.y);
        for (int i = 1; i <= 3000; ++i) {
            const float s = static_cast<float>(i) * kStep;
            const float n = PerlinNoise(w.x + w.dx * s, w.y + w.dy * s);
            // Allows a slope of at most 2. A mismatch between neighbouring cells would show as a
            // jump far larger than 0.002.
            ASSERT_LE(std::fabs(n - previous), 2.0f * kStep) << "at " << w.x + w.dx * s << ", " << w.y + w.dy * s;
            previous = n;
        }
    }
}

TEST(PerlinNoise, HugeAndNonFiniteInputsStayInRange) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // 3e9 is already beyond the range of a 32-bit int, so the cell number cannot come from a plain
    // conversion of the input to int.
    const float inputs[][2] = {{3e9f, 0.5f}, {-1e30f, 7.25f}, {0.5f, 5e12f}, {kNaN, 0.5f}, {0.5f, kInf}, {-kInf, kNaN}};
    for (const auto& p : inputs) {
        const float n = PerlinNoise(p[0], p[1]);
        // Comparisons with NaN are false, so a NaN result fails here as well.
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << p[0] << ", " << p[1] << " gave " << n;
    }
}

// The reset beforehand drops whatever earlier tests left in the clock, and the one afterwards
// keeps a changed time scale from leaking out.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, FramesAddUpScaledAndRealTime) {
    Time::SetTimeScale(0.5f);
    // Two frames of 0.1 at half speed: each counts 0.05 of scaled time, giving 0.1 scaled and 0.2
    // real in total.
    Time::BeginFrame(0.1f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);
    EXPECT_EQ(Time::FrameCount(), 2);

    Time::SetTimeScale(-3.0f);  // treated as a pause
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Real time goes on during a pause, from 0.2 to 0.45, while scaled time stays at 0.1.
    Time::BeginFrame(0.25f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.45f);
}

TEST_F(TimeTest, ResetReturnsToTheStartUpState) {
    // Moves the settings and counters away from their starting values first, so the expectations
    // below can only hold if Reset restores them.
    Time::SetTimeScale(2.0f);
    Time::SetTargetFrameRate(30);
    Time::BeginFrame(1.0f);
    Time::Reset();
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_EQ(Time::UnscaledTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
}

}  // namespace
}  // namespace engine
