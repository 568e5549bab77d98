/*
 * Applies calls on a tween handle to its record in the TweenEngine, and ignores them when the
 * record is gone. Two lookups decide what a call may touch: Find accepts any live tween, while
 * FindTopLevel also refuses one owned by a sequence. Ease, relative mode and callbacks use the
 * first, so they still work on a child; loops, delay, speed, pausing, killing and restarting use
 * the second, because the sequence governs those.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/detail/TweenEngine.h"

namespace engine {
namespace {

using detail::TweenEngine;
using detail::TweenRecord;
using detail::TweenState;

TweenEngine& Engine() { return TweenEngine::Get(); }

// The record when the tween is alive and stands on its own (not inside a sequence).
TweenRecord* FindTopLevel(const Tween& handle) {
    TweenRecord* tween = Engine().Find(handle);
    return tween != nullptr && tween->state != TweenState::Owned ? tween : nullptr;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* tween = Engine().Find(*this)) tween->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* tween = FindTopLevel(*this)) {
        // Clamps as for sequences: -2 is stored as -1 (endless), 0 as 1.
        tween->loops = count < 0 ? -1 : std::max(count, 1);
        tween->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* tween = FindTopLevel(*this)) {
        tween->delay = std::max(seconds, 0.0f);
        // Only a tween that still waits gets its countdown reset; with a delay of 2 and 0.5 left,
        // SetDelay(3) waits a full 3 seconds from now.
        if (tween->state == TweenState::Waiting) tween->delayLeft = tween->delay;
    }
    return *this;
}

Tween& Tween::SetRelative() {
    TweenRecord* tween = Engine().Find(*this);
    // Once the start value is captured the call is ignored, so a running tween keeps the meaning
    // of its end value.
    if (tween != nullptr && !tween->captured) tween->relative = true;
    return *this;
}

Tween& Tween::SetSpeedBased() {
    TweenRecord* tween = FindTopLevel(*this);
    if (tween != nullptr && !tween->captured) tween->speedBased = true;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenRecord* tween = Engine().Find(*this)) Engine().SetCallback(tween->onComplete, std::move(callback));
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenRecord* tween = Engine().Find(*this)) Engine().SetCallback(tween->onKill, std::move(callback));
    return *this;
}

void Tween::Kill() {
    if (FindTopLevel(*this) != nullptr) Engine().KillTween(index_, false);
}

void Tween::Restart() {
    if (FindTopLevel(*this) != nullptr) Engine().RestartTween(index_);
}

bool Tween::ChangeEndValue(Vector3 end) {
    // The && keeps the index from being used for a dead handle. Find is enough here, since the
    // engine itself turns down tweens that cannot be redirected, children of sequences included.
    return Engine().Find(*this) != nullptr && Engine().ChangeEndValue(index_, detail::TweenValue::Of(end));
}

void Tween::Pause() {
    if (TweenRecord* tween = FindTopLevel(*this)) tween->paused = true;
}

void Tween::Play() {
    if (TweenRecord* tween = FindTopLevel(*this)) tween->paused = false;
}

bool Tween::IsActive() const { return Engine().Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* tween = Engine().Find(*this);
    if (tween == nullptr) return false;
    // A child follows its sequence's paused flag, as its own cannot be changed through the handle.
    // The owner is stored as slot plus one, so owner 3 means the sequence in slot 2.
    if (tween->state == TweenState::Owned) return !Engine().SequenceAt(tween->owner - 1).paused;
    return !tween->paused;
}

}  // namespace engine
