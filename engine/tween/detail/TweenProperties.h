#pragma once

#include <cstdint>

#include "engine/tween/detail/TweenRecord.h"

namespace engine {
class Object;
}

namespace engine::detail {

class PathStore;

// The property side of a tween: reading its start from the target and writing the value
// for a point of its timeline. The target passed in is the tween's own, known to be alive.

// Reads the start value from `target` and turns the given end value into the absolute end
// (relative tweens add the start; shortest-way rotations become a target orientation).
void CaptureStart(TweenRecord& tween, Object& target, PathStore& paths);

// Distance from start to end that a speed-based tween covers: world units, degrees for
// rotations, channel units for floats and colours. Valid once the start is captured.
float TravelDistance(const TweenRecord& tween, const PathStore& paths);

inline constexpr TweenValue kNoShift{};

// Writes the value at fraction `s` (0..1) of loop `loopIndex`: yoyo loops with an odd index
// play backwards, incremental loops add the change once per earlier loop, and `shift` is
// added on top (the earlier passes of an incremental sequence). Shortest-way rotations and
// punches take no shift.
void ApplyProgress(const TweenRecord& tween, Object& target, const PathStore& paths, float s, int32_t loopIndex,
                   const TweenValue& shift = kNoShift);

// A plain local move: a local position over one loop, without delay, speed or a relative
// end. A crowd's layout moves are such tweens, thousands in a frame, so the frame step
// takes them on a short path (StepPlainLocalMove) instead of the general one.
inline bool IsPlainLocalMove(const TweenRecord& tween) {
    return tween.property == TweenProperty::LocalPosition && tween.loops == 1 && tween.delay == 0.0f &&
           !tween.speedBased && !tween.relative;
}

// A running move of a position, world or local, that stays inside its current loop this
// step: no start to capture, no loop end and no property dispatch, so the frame step takes
// it on a short path (StepMoveWithinLoop) that writes the values the general one does.
inline bool IsMoveWithinLoop(const TweenRecord& tween, float seconds) {
    return (tween.property == TweenProperty::Position || tween.property == TweenProperty::LocalPosition) &&
           tween.state == TweenState::Running && tween.loopType != LoopType::Incremental &&
           tween.elapsed + seconds < tween.duration;
}

// What one full play of `tween` (all its loops) changes its property by; valid once the
// start is captured.
TweenValue NetChangePerPlay(const TweenRecord& tween);

// True when a shift can be added to the tween's values (see ApplyProgress).
bool TakesShift(const TweenRecord& tween);

}  // namespace engine::detail
