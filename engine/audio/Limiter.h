#pragma once

namespace engine {

// Keeps the sum of many voices inside the output's range without clipping it. Up to kKnee a
// mix passes untouched; louder passages are turned down smoothly towards kCeiling, which no
// sample reaches, so there is headroom left below full scale. The gain follows the loudest
// recent sample (at once when it rises, letting go over about kReleaseSeconds), so a loud
// chord is turned down as a whole and keeps its shape instead of being flattened at the edge.
class Limiter {
public:
    static constexpr float kKnee = 0.6f;
    static constexpr float kCeiling = 0.95f;
    static constexpr float kReleaseSeconds = 0.15f;

    explicit Limiter(int sampleRate);

    // Limits `frames` samples in place; a sample that is not a number becomes silence.
    void Process(float* samples, int frames);
    // Forgets any loud passage: the next sample meets the limiter at rest.
    void Reset() { envelope_ = 0.0f; }

    // The level a peak of `level` (0 or more) is brought to: itself up to kKnee, then a curve
    // that leaves the straight line without a bend and approaches kCeiling.
    static float Curve(float level);

private:
    float release_;
    float envelope_ = 0.0f;
};

}  // namespace engine
