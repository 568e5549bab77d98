/*
 * Moves data between a tween record and the property it animates. CaptureStart has to come first:
 * it reads the start from the target and brings the end into the form the other functions expect.
 * TravelDistance, NetChangePerPlay and ApplyProgress then work from that pair without changing the
 * record. ApplyProgress eases the loop fraction, blends the ends through Between and writes the
 * result; rotations, punches and paths compute theirs from the eased fraction instead.
 */
#include "engine/tween/detail/TweenProperties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/MathUtil.h"
#include "engine/scene/Transform.h"
#include "engine/tween/detail/PathStore.h"

namespace engine::detail {
namespace {

// The factories only make transform properties with a Transform target.
Transform& AsTransform(Object& target) { return static_cast<Transform&>(target); }

// Start to end, moved on by `increments` times the change plus `shift`.
void Between(const TweenRecord& tween, float eased, float increments, const TweenValue& shift, TweenValue& out) {
    // Weighting both ends gives exactly the end value at eased 1. Nothing clamps eased, so a value
    // outside 0..1 goes past the ends. Start 2, end 10 and eased 0.25 give 1.5 + 2.5 = 4.
    const float keep = 1.0f - eased;
    out.x = tween.start.x * keep + tween.end.x * eased;
    out.y = tween.start.y * keep + tween.end.y * eased;
    out.z = tween.start.z * keep + tween.end.z * eased;
    out.w = tween.start.w * keep + tween.end.w * eased;
    // With start 2, end 10 and increments 3 this adds 24, so the loop runs from 26 to 34.
    if (increments != 0.0f) {
        out.x += (tween.end.x - tween.start.x) * increments;
        out.y += (tween.end.y - tween.start.y) * increments;
        out.z += (tween.end.z - tween.start.z) * increments;
        out.w += (tween.end.w - tween.start.w) * increments;
    }
    out.x += shift.x;
    out.y += shift.y;
    out.z += shift.z;
    out.w += shift.w;
}

// Swings out and back `swings` times with a linearly fading amplitude; 0 at both ends.
float PunchOffset(float s, float swings, float elasticity) {
    // One swing is half a sine period, so the sides alternate: with 4 swings the wave is positive
    // up to s 0.25, negative up to 0.5, and so on.
    float wave = std::sin(std::numbers::pi_v<float> * swings * s);
    // Scales the swings to the far side: elasticity 0 removes them, 1 leaves them at full size.
    if (wave < 0.0f) wave *= elasticity;
    return wave * (1.0f - s);
}

// Height fraction of a hop: a parabola from 0 up to 1 and back to 0 over each whole unit.
float HopHeight(float x) {
    const float f = x - std::floor(x);
    return 4.0f * f * (1.0f - f);
}

// The relative flag stays set, so a second call on the same record would add the start again.
void MakeEndAbsolute(TweenRecord& tween) {
    if (tween.relative) tween.end = tween.start + tween.end;
}

// The end comes in as Euler angles and leaves as a quaternion, so a second run would misread it. A
// relative end is added angle by angle before the conversion: a current y of 30 and a given 90 aim
// at 120.
void CaptureRotation(TweenRecord& tween, Quaternion current) {
    Vector3 euler = tween.end.AsVector();
    if (tween.relative) euler += current.EulerAngles();
    tween.start = TweenValue::Of(current);
    tween.end = TweenValue::Of(Quaternion::Euler(euler));
}

}  // namespace

// Cases that break go on to MakeEndAbsolute; those that return have an end that must not get the
// start added to it. A single-axis property keeps its number in x whichever axis it drives.
void CaptureStart(TweenRecord& tween, Object& target, PathStore& paths) {
    switch (tween.property) {
        case TweenProperty::Position:
        case TweenProperty::JumpPosition: tween.start = TweenValue::Of(AsTransform(target).GetPosition()); break;
        case TweenProperty::LocalPosition: tween.start = TweenValue::Of(AsTransform(target).GetLocalPosition()); break;
        case TweenProperty::PositionX: tween.start = TweenValue::Of(AsTransform(target).GetPosition().x); break;
        case TweenProperty::PositionY: tween.start = TweenValue::Of(AsTransform(target).GetPosition().y); break;
        case TweenProperty::LocalPositionY:
            tween.start = TweenValue::Of(AsTransform(target).GetLocalPosition().y);
            break;
        case TweenProperty::LocalScale: tween.start = TweenValue::Of(AsTransform(target).GetLocalScale()); break;
        case TweenProperty::LocalScaleX: tween.start = TweenValue::Of(AsTransform(target).GetLocalScale().x); break;
        case TweenProperty::LocalScaleY: tween.start = TweenValue::Of(AsTransform(target).GetLocalScale().y); break;
        case TweenProperty::PunchLocalScale:
            // The end slot keeps the punch vector: the tween ends where it started.
            tween.start = TweenValue::Of(AsTransform(target).GetLocalScale());
            return;
        case TweenProperty::Rotation: CaptureRotation(tween, AsTransform(target).GetRotation()); return;
        case TweenProperty::LocalRotation: CaptureRotation(tween, AsTransform(target).GetLocalRotation()); return;
        case TweenProperty::EulerRotation: tween.start = TweenValue::Of(AsTransform(target).GetEulerAngles()); break;
        case TweenProperty::LocalEulerRotation:
            tween.start = TweenValue::Of(AsTransform(target).GetLocalEulerAngles());
            break;
        case TweenProperty::LocalPath: {
            const Vector3 position = AsTransform(target).GetLocalPosition();
            paths.SetStart(tween.params.path, position);
            tween.start = TweenValue::Of(position);
            return;
        }
        case TweenProperty::FloatAccess: tween.start = TweenValue::Of(tween.params.floats.get(target)); break;
        case TweenProperty::VectorAccess: tween.start = TweenValue::Of(tween.params.vectors.get(target)); break;
        case TweenProperty::ColorAccess: tween.start = TweenValue::Of(tween.params.colors.get(target)); break;
    }
    MakeEndAbsolute(tween);
}

float TravelDistance(const TweenRecord& tween, const PathStore& paths) {
    const TweenValue change = tween.end - tween.start;
    switch (tween.property) {
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
        case TweenProperty::LocalPositionY:
        case TweenProperty::LocalScaleX:
        case TweenProperty::LocalScaleY:
        case TweenProperty::FloatAccess: return std::fabs(change.x);
        // The end is the punch vector itself, not a destination, so the start has no part in it.
        case TweenProperty::PunchLocalScale: return tween.end.AsVector().Magnitude();
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation: return Angle(tween.start.AsQuaternion(), tween.end.AsQuaternion());
        case TweenProperty::LocalPath: return paths.Length(tween.params.path);
        case TweenProperty::ColorAccess:
            return std::sqrt(change.x * change.x + change.y * change.y + change.z * change.z + change.w * change.w);
        // A change of (3, 4, 0) counts as 5. Jumps measure the straight line without their hops,
        // and Euler angles from 350 to 10 count as 340.
        default: return change.AsVector().Magnitude();
    }
}

void ApplyProgress(const TweenRecord& tween, Object& target, const PathStore& paths, float s, int32_t loopIndex,
                   const TweenValue& shift) {
    const bool backwards = tween.loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    // Mirroring before the ease makes a backward loop retrace the forward curve: s 0.25 on loop 1
    // is eased as 0.75.
    const float eased = ApplyEase(tween.ease, backwards ? 1.0f - s : s);
    const float increments = tween.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    TweenValue value;
    Between(tween, eased, increments, shift, value);
    switch (tween.property) {
        case TweenProperty::Position: AsTransform(target).SetPosition(value.AsVector()); return;
        case TweenProperty::LocalPosition: AsTransform(target).SetLocalPosition(value.AsVector()); return;
        case TweenProperty::PositionX: {
            Transform& t = AsTransform(target);
            // The other axes are read afresh and written back, so tweens on different axes of one
            // target can run together.
            Vector3 p = t.GetPosition();
            p.x = value.x;
            t.SetPosition(p);
            return;
        }
        case TweenProperty::PositionY: {
            Transform& t = AsTransform(target);
            Vector3 p = t.GetPosition();
            p.y = value.x;
            t.SetPosition(p);
            return;
        }
        case TweenProperty::LocalPositionY: {
            Transform& t = AsTransform(target);
            Vector3 p = t.GetLocalPosition();
            p.y = value.x;
            t.SetLocalPosition(p);
            return;
        }
        case TweenProperty::LocalScale: AsTransform(target).SetLocalScale(value.AsVector()); return;
        case TweenProperty::LocalScaleX: {
            Transform& t = AsTransform(target);
            Vector3 scale = t.GetLocalScale();
            scale.x = value.x;
            t.SetLocalScale(scale);
            return;
        }
        case TweenProperty::LocalScaleY: {
            Transform& t = AsTransform(target);
            Vector3 scale = t.GetLocalScale();
            scale.y = value.x;
            t.SetLocalScale(scale);
            return;
        }
        case TweenProperty::PunchLocalScale: {
            // The offset is 0 at eased 0 and 1, so the start scale comes back there; increments
            // and shift have no effect.
            const float offset = PunchOffset(eased, tween.params.punch.swings, tween.params.punch.elasticity);
            AsTransform(target).SetLocalScale(tween.start.AsVector() + tween.end.AsVector() * offset);
            return;
        }
        case TweenProperty::Rotation:
            // The unclamped factor carries the turn on over incremental loops: halfway through
            // loop 2 it is 2.5, which makes 225 degrees of a 90 degree change.
            AsTransform(target).SetRotation(
                Quaternion::SlerpUnclamped(tween.start.AsQuaternion(), tween.end.AsQuaternion(), eased + increments));
            return;
        case TweenProperty::LocalRotation:
            AsTransform(target).SetLocalRotation(
                Quaternion::SlerpUnclamped(tween.start.AsQuaternion(), tween.end.AsQuaternion(), eased + increments));
            return;
        case TweenProperty::EulerRotation: AsTransform(target).SetEulerAngles(value.AsVector()); return;
        case TweenProperty::LocalEulerRotation: AsTransform(target).SetLocalEulerAngles(value.AsVector()); return;
        case TweenProperty::LocalPath: {
            const uint32_t path = tween.params.path;
            AsTransform(target).SetLocalPosition(paths.PointAt(path, eased) + paths.Offset(path) * increments +
                                                 shift.AsVector());
            return;
        }
        case TweenProperty::JumpPosition: {
            // The hops follow the eased fraction, as the travel does: 3 hops at eased 0.5 give
            // HopHeight(1.5), the full height.
            const float lift = tween.params.jump.height * HopHeight(eased * tween.params.jump.hops);
            AsTransform(target).SetPosition(value.AsVector() + Vector3::Up() * lift);
            return;
        }
        case TweenProperty::FloatAccess: tween.params.floats.set(target, value.x); return;
        case TweenProperty::VectorAccess: tween.params.vectors.set(target, value.AsVector()); return;
        case TweenProperty::ColorAccess: tween.params.colors.set(target, value.AsColor()); return;
    }
}

TweenValue NetChangePerPlay(const TweenRecord& tween) {
    // Endless tweens have loops -1 and count as a single loop here.
    const int32_t loops = std::max(tween.loops, 1);
    float plays = 1.0f;
    if (tween.loopType == LoopType::Incremental) plays = static_cast<float>(loops);
    // An even number of yoyo loops ends back at the start. A change of 10 over 4 loops nets 0 for
    // yoyo, 40 for incremental and 10 for restart.
    if (tween.loopType == LoopType::Yoyo && loops % 2 == 0) plays = 0.0f;
    return (tween.end - tween.start) * plays;
}

// Has to agree with ApplyProgress: the properties listed as false are those whose case there
// ignores the shift.
bool TakesShift(const TweenRecord& tween) {
    switch (tween.property) {
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation:
        case TweenProperty::PunchLocalScale: return false;
        default: return true;
    }
}

}  // namespace engine::detail
