#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::detail {

// What a tween reads and writes on its target.
enum class TweenProperty : uint8_t {
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    LocalPositionY,
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    PunchLocalScale,
    Rotation,            // world, shortest way
    LocalRotation,       // local, shortest way
    EulerRotation,       // world, Euler angles interpolated
    LocalEulerRotation,  // local, Euler angles interpolated
    LocalPath,
    JumpPosition,  // world position with hops
    FloatAccess,
    VectorAccess,
    ColorAccess,
};

// Life of a pool slot. Waiting: created or restarted, counting down its delay. Running:
// started, values captured. Completing: inside its OnComplete. Owned: a child of a
// sequence, driven only by it. Dead: killed or ended, its slot freed at the end of the
// next Advance.
enum class TweenState : uint8_t { Free, Waiting, Running, Completing, Owned, Dead };

constexpr bool IsAlive(TweenState state) {
    return state == TweenState::Waiting || state == TweenState::Running || state == TweenState::Completing ||
           state == TweenState::Owned;
}

// Property-specific parameters; which member is meaningful follows from the property.
union TweenParams {
    struct {
        FloatGetter get;
        FloatSetter set;
    } floats;
    struct {
        VectorGetter get;
        VectorSetter set;
    } vectors;
    struct {
        ColorGetter get;
        ColorSetter set;
    } colors;
    struct {
        float swings;
        float elasticity;
    } punch;
    struct {
        float height;
        float hops;
    } jump;
    uint32_t path;  // slot in the path store
};

// One tween in the pool. The fields a frame step reads come first and fill one cache line,
// on which every record starts: a step over thousands of tweens loads one line of each.
struct alignas(64) TweenRecord {
    float elapsed = 0.0f;   // seconds into the current loop
    float duration = 0.0f;  // seconds of one loop (the speed until a speed-based tween starts)
    TweenState state = TweenState::Free;
    TweenProperty property = TweenProperty::Position;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool captured = false;  // start (and end) values read from the target
    bool relative = false;
    bool speedBased = false;
    int32_t loops = 1;  // -1 endless
    int32_t loopsDone = 0;
    ObjectId target;
    TweenValue start;
    TweenValue end;  // the given end value until the tween starts
    TweenParams params{};

    float delay = 0.0f;
    float delayLeft = 0.0f;
    uint32_t generation = 0;  // 0 once dead or free
    uint32_t owner = 0;       // owning sequence's slot + 1, or 0
    uint32_t onComplete = 0;  // callback ids, 0 for none
    uint32_t onKill = 0;
};
static_assert(offsetof(TweenRecord, params) == 64, "the fields a step reads fill the first cache line");

}  // namespace engine::detail
