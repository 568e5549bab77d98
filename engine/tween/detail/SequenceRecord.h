#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine::detail {

// A child of a sequence: a tween placed on the timeline, or a callback at one point.
struct SequenceItem {
    float begin = 0.0f;  // timeline seconds at which the child starts moving (its own delay passed)
    float end = 0.0f;    // timeline seconds at which it reaches its end; begin for callbacks
    uint32_t id = 0;     // tween slot, or callback id
    bool isCallback = false;
};

// One sequence in the pool. Items are kept sorted by `begin`, equal ones in the order they
// were added.
struct SequenceRecord {
    float elapsed = 0.0f;   // seconds into the current pass
    float duration = 0.0f;  // seconds of one pass
    float playhead = 0.0f;  // timeline position last applied to the children
    float lastAppendStart = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    int32_t loops = 1;  // -1 endless
    int32_t loopsDone = 0;
    TweenState state = TweenState::Free;  // never Owned
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool paused = false;
    bool started = false;    // the timeline has been applied at least once
    bool inclusive = false;  // the next forward sweep includes its starting point
    bool explicitTarget = false;
    ObjectId target;
    uint32_t generation = 0;
    uint32_t epoch = 0;  // bumped by Restart, so a sweep interrupted by one stops
    uint32_t onComplete = 0;
    uint32_t onKill = 0;
    std::vector<SequenceItem> items;  // keeps its capacity when the slot is reused
};

}  // namespace engine::detail
