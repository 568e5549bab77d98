/*
 * Creates tweens and passes the operations on targets and on the whole engine to the TweenEngine.
 * Each factory picks the property to drive, wraps the end value in a TweenValue and goes through
 * Make. Kinds that need more, such as punches, jumps, paths and accessor tweens, then write their
 * extra parameters into the new record. That has to happen before the factory returns, so the
 * record is complete when the next Advance starts the tween.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Transform.h"
#include "engine/tween/detail/TweenEngine.h"

namespace engine {
namespace {

using detail::TweenEngine;
using detail::TweenProperty;
using detail::TweenRecord;
using detail::TweenValue;

TweenEngine& Engine() { return TweenEngine::Get(); }

Tween Make(TweenProperty property, const Object& target, TweenValue end, float seconds) {
    // The engine gets the target's id, not a reference to the object, so a tween can outlive its
    // target without holding a dangling pointer.
    return Engine().CreateTween(property, target.GetId(), end, seconds);
}

// The record of a tween just made (always found).
TweenRecord& Record(Tween tween) { return *Engine().Find(tween); }

}  // namespace

// --- transform tweens ---

Tween Tweens::Move(Transform& transform, Vector3 end, float seconds) {
    return Make(TweenProperty::Position, transform, TweenValue::Of(end), seconds);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float seconds) {
    return Make(TweenProperty::LocalPosition, transform, TweenValue::Of(end), seconds);
}

Tween Tweens::MoveX(Transform& transform, float x, float seconds) {
    return Make(TweenProperty::PositionX, transform, TweenValue::Of(x), seconds);
}

Tween Tweens::MoveY(Transform& transform, float y, float seconds) {
    return Make(TweenProperty::PositionY, transform, TweenValue::Of(y), seconds);
}

Tween Tweens::LocalMoveY(Transform& transform, float y, float seconds) {
    return Make(TweenProperty::LocalPositionY, transform, TweenValue::Of(y), seconds);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float seconds) {
    return Make(TweenProperty::LocalScale, transform, TweenValue::Of(end), seconds);
}

Tween Tweens::Scale(Transform& transform, float uniform, float seconds) {
    // Shares the property of the vector overload, so a uniform 2 becomes an end of (2, 2, 2) and
    // the tween behaves like any other scale tween.
    return Scale(transform, Vector3{uniform, uniform, uniform}, seconds);
}

Tween Tweens::ScaleX(Transform& transform, float x, float seconds) {
    return Make(TweenProperty::LocalScaleX, transform, TweenValue::Of(x), seconds);
}

Tween Tweens::ScaleY(Transform& transform, float y, float seconds) {
    return Make(TweenProperty::LocalScaleY, transform, TweenValue::Of(y), seconds);
}

Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // The end value here carries the size of the punch, not a scale to arrive at.
    const Tween tween = Make(TweenProperty::PunchLocalScale, transform, TweenValue::Of(punch), seconds);
    TweenRecord& record = Record(tween);
    // At least one swing is kept, so a vibrato of 0 or below counts as 1.
    record.params.punch.swings = static_cast<float>(std::max(vibrato, 1));
    record.params.punch.elasticity = Clamp01(elasticity);
    return tween;
}

Tween Tweens::Rotate(Transform& transform, Vector3 eulerDegrees, float seconds, RotateMode mode) {
    // The mode is settled here by choosing the property, and the record needs no mode of its own.
    // From a zero rotation, an end of (0, 0, 360) gives no turn with Fast, because both
    // orientations are the same, but a full turn with the Euler property.
    const TweenProperty property = mode == RotateMode::Fast ? TweenProperty::Rotation : TweenProperty::EulerRotation;
    return Make(property, transform, TweenValue::Of(eulerDegrees), seconds);
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 eulerDegrees, float seconds, RotateMode mode) {
    // The same choice as in Rotate, with the local properties.
    const TweenProperty property =
        mode == RotateMode::Fast ? TweenProperty::LocalRotation : TweenProperty::LocalEulerRotation;
    return Make(property, transform, TweenValue::Of(eulerDegrees), seconds);
}

Sequence Tweens::Jump(Transform& transform, Vector3 end, float height, int jumpCount, float seconds) {
    Sequence sequence = NewSequence();
    // The hops are a single tween whatever the jump count, so the sequence has one child and its
    // duration is the given seconds.
    const Tween hops = Make(TweenProperty::JumpPosition, transform, TweenValue::Of(end), seconds);
    TweenRecord& record = Record(hops);
    record.params.jump.height = height;
    // A count of 0 or below still makes one hop.
    record.params.jump.hops = static_cast<float>(std::max(jumpCount, 1));
    // The sequence's ease shapes the jump; the child itself runs evenly.
    record.ease = Ease::Linear;
    // The parameters are set before the tween is handed over. From here the sequence owns it, and
    // callers steer the jump through the returned sequence handle.
    sequence.Append(hops);
    return sequence;
}

Tween Tweens::LocalPath(Transform& transform, std::span<const Vector3> points, float seconds) {
    // back() on an empty span is undefined, so without points the end is the position the
    // transform has now.
    const Vector3 last = points.empty() ? transform.GetLocalPosition() : points.back();
    const Tween tween = Make(TweenProperty::LocalPath, transform, TweenValue::Of(last), seconds);
    // The right side of an assignment is evaluated first, so the record is looked up only after
    // AddPath has returned and the reference cannot be outdated by that call.
    Record(tween).params.path = Engine().AddPath(points);
    return tween;
}

// --- generic property tweens ---

Tween Tweens::FloatProperty(Object& target, FloatGetter get, FloatSetter set, float end, float seconds) {
    // Checked before Make, so a refused call leaves no tween behind. The null handle it returns
    // ignores further chained calls, which lets callers go on without a check of their own.
    if (get == nullptr || set == nullptr) {
        Log::Error("A float property tween needs both a getter and a setter.");
        return {};
    }
    const Tween tween = Make(TweenProperty::FloatAccess, target, TweenValue::Of(end), seconds);
    Record(tween).params.floats.get = get;
    Record(tween).params.floats.set = set;
    return tween;
}

Tween Tweens::VectorProperty(Object& target, VectorGetter get, VectorSetter set, Vector3 end, float seconds) {
    // As for floats, a missing accessor is refused before a record exists.
    if (get == nullptr || set == nullptr) {
        Log::Error("A vector property tween needs both a getter and a setter.");
        return {};
    }
    const Tween tween = Make(TweenProperty::VectorAccess, target, TweenValue::Of(end), seconds);
    Record(tween).params.vectors.get = get;
    Record(tween).params.vectors.set = set;
    return tween;
}

Tween Tweens::ColorProperty(Object& target, ColorGetter get, ColorSetter set, Color end, float seconds) {
    if (get == nullptr || set == nullptr) {
        Log::Error("A colour property tween needs both a getter and a setter.");
        return {};
    }
    const Tween tween = Make(TweenProperty::ColorAccess, target, TweenValue::Of(end), seconds);
    // Both accessors are stored after creation, and Make does not call them; the start colour is
    // read through the getter when the tween starts.
    Record(tween).params.colors.get = get;
    Record(tween).params.colors.set = set;
    return tween;
}

// --- sequences, targets, everything ---

Sequence Tweens::NewSequence() { return Engine().CreateSequence(); }

// Matching goes by object id, so tweens and sequences made anywhere on this object are found
// without their handles.
int Tweens::Kill(const Object& target, bool complete) { return Engine().KillTarget(target.GetId(), complete); }

// Pause and Play are one engine operation that differs only in the flag, so both match the same
// set and count it alike.
int Tweens::Pause(const Object& target) { return Engine().SetPausedForTarget(target.GetId(), true); }

int Tweens::Play(const Object& target) { return Engine().SetPausedForTarget(target.GetId(), false); }

int Tweens::KillAll() { return Engine().KillAll(); }

void Tweens::Clear() { Engine().Clear(); }

int Tweens::ActiveCount() { return Engine().ActiveCount(); }

// The time is passed on as given; reading negative values as 0 and ignoring nested calls is left
// to the engine.
void Tweens::Advance(float gameSeconds) { Engine().Advance(gameSeconds); }

}  // namespace engine
