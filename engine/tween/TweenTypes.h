#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

// How a tween or sequence with more than one loop plays its next loop.
enum class LoopType : uint8_t {
    Restart,      // jumps back to the start values and plays forwards again
    Yoyo,         // plays backwards, then forwards, and so on
    Incremental,  // starts where the last loop ended and adds the change again
};

// How a rotate tween travels to its Euler angles.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way between the two orientations
    FastBeyond360,  // interpolates the Euler angles, so (0, 0, 360) makes a full turn
};

// A tween callback; runs on the main thread inside Tweens::Advance or the call that
// killed the tween, and may create, kill or restart tweens (this one included).
using TweenCallback = std::function<void()>;

// Plain accessors of one property of an object, for the generic property tweens. The
// object passed in is the tween's target, known to be alive.
using FloatGetter = float (*)(Object&);
using FloatSetter = void (*)(Object&, float);
using VectorGetter = Vector3 (*)(Object&);
using VectorSetter = void (*)(Object&, Vector3);
using ColorGetter = Color (*)(Object&);
using ColorSetter = void (*)(Object&, Color);

}  // namespace engine
