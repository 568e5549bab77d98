#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Transform;

// The tween engine: factories for every kind of tween, the operations on all tweens of a
// target, and the frame step. Times are seconds of game time. A factory only records the
// end value: the start value is read from the target when the tween starts (after its
// delay, at the next Advance). Every tween has a target object; once that object is
// destroyed its tweens are killed (OnKill runs, OnComplete does not) before they would
// touch it. Transform tweens target the Transform. Main thread only.
class Tweens {
public:
    // --- transform tweens ---
    // World position to `end`.
    static Tween Move(Transform& transform, Vector3 end, float seconds);
    // Local position to `end`.
    static Tween LocalMove(Transform& transform, Vector3 end, float seconds);
    // One world coordinate only; the others stay free for other tweens.
    static Tween MoveX(Transform& transform, float x, float seconds);
    static Tween MoveY(Transform& transform, float y, float seconds);
    // Local y only.
    static Tween LocalMoveY(Transform& transform, float y, float seconds);
    // Local scale to `end`, or to `uniform` on all three axes.
    static Tween Scale(Transform& transform, Vector3 end, float seconds);
    static Tween Scale(Transform& transform, float uniform, float seconds);
    // One axis of the local scale only.
    static Tween ScaleX(Transform& transform, float x, float seconds);
    static Tween ScaleY(Transform& transform, float y, float seconds);
    // Local scale swings around its start by up to `punch` and ends exactly at the start.
    // `vibrato` is the number of swings (at least 1); `elasticity` (0..1) is how far each
    // swing back goes past the start, relative to the swing out. SetRelative has no effect.
    static Tween PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);
    // World rotation to Euler angles in degrees.
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
    // Local rotation to Euler angles in degrees.
    static Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float seconds,
                             RotateMode mode = RotateMode::Fast);
    // World position to `end` in `jumpCount` hops of `height` world units; a sequence of
    // one child, so other tweens can be joined to it. Its ease (SetEase on the sequence)
    // shapes the whole jump; it ends exactly at `end`.
    static Sequence Jump(Transform& transform, Vector3 end, float height, int jumpCount, float seconds);
    // Local position along straight segments from the start position through `points` (in
    // local space, copied), at constant speed along the line. The points are absolute:
    // SetRelative has no effect.
    static Tween LocalPath(Transform& transform, std::span<const Vector3> points, float seconds);

    // --- generic property tweens, for modules that add their own shortcuts ---
    // Drives one property of `target` through a getter and a setter (plain functions; a
    // captureless lambda converts).
    static Tween FloatProperty(Object& target, FloatGetter get, FloatSetter set, float end, float seconds);
    static Tween VectorProperty(Object& target, VectorGetter get, VectorSetter set, Vector3 end, float seconds);
    static Tween ColorProperty(Object& target, ColorGetter get, ColorSetter set, Color end, float seconds);

    // --- sequences ---
    // An empty sequence; it starts at the next Advance, like a tween.
    static Sequence NewSequence();

    // --- by target ---
    // Kills every tween and sequence whose target is `target`; with `complete` each first
    // jumps to its end and runs OnComplete (endless loops finish their current pass and do
    // not complete). Returns how many were killed.
    static int Kill(const Object& target, bool complete = false);
    // Pauses or resumes every tween and sequence of `target`; returns how many matched.
    static int Pause(const Object& target);
    static int Play(const Object& target);

    // --- everything ---
    // Kills every tween and sequence (OnKill runs, OnComplete does not); returns how many.
    static int KillAll();
    // Discards every tween and sequence without calling any callback and frees the pools.
    // Called from a tween callback, the pools are emptied at the end of the next Advance
    // instead, keeping whatever was started since.
    static void Clear();
    // Tweens and sequences alive (playing, paused or waiting), children of sequences not
    // counted.
    static int ActiveCount();

    // Frame step: moves every tween and sequence on by `gameSeconds` (negative reads as 0),
    // in creation order. Tweens created during this step start at the next one; kills take
    // effect at once. Not re-entrant: a call from a tween callback is ignored.
    static void Advance(float gameSeconds);
};

}  // namespace engine
