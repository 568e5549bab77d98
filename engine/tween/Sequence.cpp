/*
 * Turns each call on a sequence handle into work on the record that the single TweenEngine holds
 * for it. Every method first asks Find for that record; a null result makes the call do nothing,
 * or makes a query answer false or 0. Plain settings are written straight into the record, while
 * building the timeline, killing and restarting go to the engine by slot index. The setup methods
 * return the same handle, so calls chain even when it is inert.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/tween/detail/TweenEngine.h"

namespace engine {
namespace {

using detail::SequenceRecord;
using detail::TweenEngine;
using detail::TweenState;

TweenEngine& Engine() { return TweenEngine::Get(); }

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // The engine call takes only the slot index, without the generation, so Find has to vouch for
    // the handle first. The last argument is false to place the tween at the end and true, as in
    // Join, to start it with the last appended one.
    if (Engine().Find(*this) != nullptr) Engine().Adopt(index_, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Engine().Find(*this) != nullptr) Engine().Adopt(index_, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Engine().Find(*this) != nullptr) Engine().AppendInterval(index_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Engine().Find(*this) != nullptr) Engine().AppendCallback(index_, std::move(callback));
    return *this;
}

Sequence& Sequence::SetTarget(const Object& target) {
    if (SequenceRecord* sequence = Engine().Find(*this)) {
        sequence->target = target.GetId();
        // Marks the target as chosen by the caller, which sets it apart from the default taken
        // from the first child.
        sequence->explicitTarget = true;
    }
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    if (SequenceRecord* sequence = Engine().Find(*this)) sequence->ease = ease;
    return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
    if (SequenceRecord* sequence = Engine().Find(*this)) {
        // Any negative count becomes -1 for endless, and 0 becomes a single pass: -5 gives -1, 0
        // gives 1, 3 stays 3.
        sequence->loops = count < 0 ? -1 : std::max(count, 1);
        sequence->loopType = type;
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (SequenceRecord* sequence = Engine().Find(*this)) {
        sequence->delay = std::max(seconds, 0.0f);
        // delayLeft is the running countdown, so it is reset only while the sequence still waits.
        // Later calls change just the stored delay.
        if (sequence->state == TweenState::Waiting) sequence->delayLeft = sequence->delay;
    }
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback callback) {
    if (SequenceRecord* sequence = Engine().Find(*this)) {
        Engine().SetCallback(sequence->onComplete, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::OnKill(TweenCallback callback) {
    if (SequenceRecord* sequence = Engine().Find(*this)) Engine().SetCallback(sequence->onKill, std::move(callback));
    return *this;
}

void Sequence::Kill() {
    // Passing false ends the sequence without completing it.
    if (Engine().Find(*this) != nullptr) Engine().KillSequence(index_, false);
}

void Sequence::Restart() {
    if (Engine().Find(*this) != nullptr) Engine().RestartSequence(index_);
}

void Sequence::Pause() {
    if (SequenceRecord* sequence = Engine().Find(*this)) sequence->paused = true;
}

void Sequence::Play() {
    if (SequenceRecord* sequence = Engine().Find(*this)) sequence->paused = false;
}

bool Sequence::IsActive() const { return Engine().Find(*this) != nullptr; }

bool Sequence::IsPlaying() const {
    const SequenceRecord* sequence = Engine().Find(*this);
    // Only the paused flag counts here, so a sequence still waiting out its delay reads as
    // playing.
    return sequence != nullptr && !sequence->paused;
}

float Sequence::Duration() const {
    const SequenceRecord* sequence = Engine().Find(*this);
    return sequence != nullptr ? sequence->duration : 0.0f;
}

}  // namespace engine
