#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Limiter;

// The level curve: straight up to the knee, then rising ever more slowly towards the
// ceiling without reaching it, however loud the mix.
TEST(Limiter, TheCurveRisesTowardsTheCeilingWithoutReachingIt) {
    EXPECT_EQ(Limiter::Curve(0.0f), 0.0f);
    EXPECT_EQ(Limiter::Curve(Limiter::kKnee), Limiter::kKnee);
    float previous = Limiter::kKnee;
    for (const float level : {0.61f, 0.7f, 0.9f, 1.0f, 1.5f, 3.0f, 24.0f, 1.0e6f}) {
        const float out = Limiter::Curve(level);
        EXPECT_GE(out, previous) << level;
        EXPECT_LE(out, Limiter::kCeiling) << level;
        EXPECT_LT(out, level) << level;
        previous = out;
    }
    // No bend at the knee: just past it the curve still climbs almost one for one.
    EXPECT_NEAR((Limiter::Curve(Limiter::kKnee + 0.001f) - Limiter::kKnee) / 0.001f, 1.0f, 0.01f);
}

// A sample that is not a number (a broken clip) is silence, and the samples after it are
// limited as before rather than all turned into not-a-number.
TEST(Limiter, NotANumberBecomesSilenceAndLeavesTheRestAlone) {
    Limiter limiter(44100);
    std::vector<float> samples{0.3f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -0.3f, 5.0f};
    limiter.Process(samples.data(), static_cast<int>(samples.size()));
    EXPECT_EQ(samples[0], 0.3f);
    EXPECT_EQ(samples[1], 0.0f);
    EXPECT_EQ(samples[2], 0.0f);
    EXPECT_EQ(samples[3], -0.3f);
    EXPECT_GT(samples[4], Limiter::kKnee);
    EXPECT_LT(samples[4], 1.0f);
}

}  // namespace
