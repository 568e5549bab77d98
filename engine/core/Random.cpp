#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {
// 2^24 steps keep every draw exactly representable as a float, so 1.0 is reachable.
constexpr uint32_t kFloatSteps = 1u << 24;
}  // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> dist(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::Value() {
    std::uniform_int_distribution<uint32_t> dist(0, kFloatSteps);
    return static_cast<float>(dist(Generator())) / static_cast<float>(kFloatSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.0f) return maxInclusive;  // the sum below can miss the top end by a float
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding the width can carry a draw just past an end; keep it inside.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace engine
