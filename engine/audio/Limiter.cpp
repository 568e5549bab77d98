#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate) {
    const float samplesToLetGo = kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1));
    release_ = std::exp(-1.0f / samplesToLetGo);
}

float Limiter::Curve(float level) {
    if (level <= kKnee) return level;
    // tanh starts with slope 1, so the curve joins the straight part smoothly.
    const float room = kCeiling - kKnee;
    return kKnee + room * std::tanh((level - kKnee) / room);
}

void Limiter::Process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& sample = samples[i];
        if (!std::isfinite(sample)) sample = 0.0f;
        envelope_ = std::max(std::abs(sample), envelope_ * release_);
        // |sample| <= envelope, so the result stays within Curve(envelope) < kCeiling.
        if (envelope_ > kKnee) sample *= Curve(envelope_) / envelope_;
    }
}

}  // namespace engine
