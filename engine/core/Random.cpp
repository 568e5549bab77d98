#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {
// 2^24 steps keep every draw exactly representable as a float, so 1.0 is reachable.
constexpr uint32_t kFloatSteps = 1u << 24;

// A uniform draw from [0, range), range > 0: Lemire's multiply-and-shift with rejection, the
// way libstdc++'s uniform_int_distribution draws from a 32-bit generator. Written out because
// the standard leaves a distribution's algorithm to the library, and libc++ (the web build's)
// draws other numbers from the same generator: the same seed plays the same runs in both.
uint32_t DrawBelow(std::mt19937& generator, uint32_t range) {
    uint64_t product = static_cast<uint64_t>(generator()) * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<uint64_t>(generator()) * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}
}  // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(DrawBelow(Generator(), range)));
}

float Random::Value() {
    return static_cast<float>(DrawBelow(Generator(), kFloatSteps + 1)) / static_cast<float>(kFloatSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.0f) return maxInclusive;  // the sum below can miss the top end by a float
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding the width can carry a draw just past an end; keep it inside.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace engine
