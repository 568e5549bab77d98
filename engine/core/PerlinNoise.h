#pragma once

namespace engine {

// Smooth 2D gradient noise with values of about 0 to 1, the same for the same input on
// every run (not affected by the random seed).
float PerlinNoise(float x, float y);

}  // namespace engine
