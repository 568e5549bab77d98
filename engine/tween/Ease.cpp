#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back curves swing past their ends (about a tenth of the change).
constexpr float kBackSwing = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs of falling height, the first one reaching 1 at t = 1/2.75.
    constexpr float kSpan = 2.75f;
    constexpr float kGravity = 7.5625f;
    if (t < 1.0f / kSpan) return kGravity * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kGravity * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kGravity * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kGravity * t * t + 0.984375f;
}

float Flash(float t) {
    // A blink: out-quad to full in the first half, then a smooth dip of a quarter that
    // returns to full; both halves meet with zero speed.
    if (t < 0.5f) {
        const float u = 1.0f - 2.0f * t;
        return 1.0f - u * u;
    }
    const float dip = std::sin(kPi * (2.0f * t - 1.0f));
    return 1.0f - 0.25f * dip * dip;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - 0.5f * u * u;
        }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // Normalised so that it starts at exactly 0 instead of 2^-10.
        case Ease::InExpo: return (std::exp2(10.0f * t) - 1.0f) / 1023.0f;
        case Ease::InBack: return t * t * ((kBackSwing + 1.0f) * t - kBackSwing);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBackSwing + 1.0f) * u + kBackSwing);
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::Flash: return Flash(t);
    }
    return t;
}

}  // namespace engine
