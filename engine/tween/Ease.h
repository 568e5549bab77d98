#pragma once

#include <cstdint>

namespace engine {

// The shape of a tween's progress over its duration. Every curve starts at 0 and ends at
// exactly 1; the back curves overshoot on the way, the bounce and flash curves come back
// before settling.
enum class Ease : uint8_t {
    Linear,
    InOutSine,
    InQuad,
    OutQuad,  // the default of a tween when none is set
    InOutQuad,
    OutCubic,
    InExpo,
    InBack,
    OutBack,
    OutBounce,
    Flash,  // reaches the end at half time, dims back a quarter of the way and returns
};

// Eased progress for linear progress `t`; t is clamped to 0..1, so 0 and 1 map exactly to
// 0 and 1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
