#pragma once

namespace engine {

// Smooth 2D gradient noise with values of about 0 to 1 (never outside), the same for the
// same input on every run (not affected by the random seed). A non-finite coordinate gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine
