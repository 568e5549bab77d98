#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random generator. Only the platform seeds it (tests, replays, --seed);
// game code only draws from it.
class Random {
public:
    // Restarts the sequence from a seed.
    static void Seed(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    static float Value();

private:
    static std::mt19937& Generator();
};

}  // namespace engine
