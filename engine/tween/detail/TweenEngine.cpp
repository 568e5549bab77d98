#include "engine/tween/detail/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Transform.h"
#include "engine/tween/detail/SequenceTimeline.h"
#include "engine/tween/detail/TweenProperties.h"

namespace engine::detail {

TweenEngine& TweenEngine::Get() {
    static TweenEngine engine;
    return engine;
}

uint32_t TweenEngine::NextGeneration() {
    // One counter for every tween and sequence ever made, so a handle kept across Clear
    // never matches a newer occupant of its slot.
    if (++nextGeneration_ == 0) nextGeneration_ = 1;
    return nextGeneration_;
}

// --- creation and lookup ---

Tween TweenEngine::CreateTween(TweenProperty property, ObjectId target, TweenValue end, float seconds) {
    uint32_t index;
    if (!freeTweens_.empty()) {
        index = freeTweens_.back();
        freeTweens_.pop_back();
    } else {
        index = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    TweenRecord& tween = tweens_[index];
    tween.state = TweenState::Waiting;
    tween.property = property;
    tween.target = target;
    tween.end = end;
    tween.duration = std::max(seconds, 0.0f);
    tween.generation = NextGeneration();
    active_.push_back(index);
    ++live_;
    return Tween(index, tween.generation);
}

Sequence TweenEngine::CreateSequence() {
    uint32_t index;
    if (!freeSequences_.empty()) {
        index = freeSequences_.back();
        freeSequences_.pop_back();
    } else {
        index = static_cast<uint32_t>(sequences_.size());
        sequences_.emplace_back();
    }
    SequenceRecord& sequence = sequences_[index];
    sequence.state = TweenState::Waiting;
    sequence.inclusive = true;
    sequence.generation = NextGeneration();
    active_.push_back(index | kSequenceEntry);
    ++live_;
    return Sequence(index, sequence.generation);
}

TweenRecord* TweenEngine::Find(Tween handle) {
    if (handle.generation_ == 0 || handle.index_ >= tweens_.size()) return nullptr;
    TweenRecord& tween = tweens_[handle.index_];
    return tween.generation == handle.generation_ ? &tween : nullptr;
}

SequenceRecord* TweenEngine::Find(Sequence handle) {
    if (handle.generation_ == 0 || handle.index_ >= sequences_.size()) return nullptr;
    SequenceRecord& sequence = sequences_[handle.index_];
    return sequence.generation == handle.generation_ ? &sequence : nullptr;
}

// --- callbacks ---

void TweenEngine::SetCallback(uint32_t& slot, TweenCallback callback) {
    if (slot != 0) {
        retiredCallbacks_.push_back(slot);
    }
    slot = callbacks_.Add(std::move(callback));
}

void TweenEngine::Invoke(uint32_t callbackId) {
    if (callbackId == 0) return;
    ++callbackDepth_;
    try {
        callbacks_.Call(callbackId);
    } catch (const std::exception& error) {
        Log::Error("A tween callback failed: {0}", error.what());
    } catch (...) {
        Log::Error("A tween callback failed with an unknown exception.");
    }
    --callbackDepth_;
}

// --- plain tweens ---

void TweenEngine::AdvanceTween(uint32_t index, float seconds) {
    TweenRecord& tween = tweens_[index];
    if (tween.state != TweenState::Running && tween.state != TweenState::Waiting) return;
    // Checked before the pause: a paused tween whose target is gone ends too.
    Object* target = ObjectTable::Find(tween.target);
    if (target == nullptr) {
        KillTween(index, false);
        return;
    }
    if (tween.paused) return;
    if (IsPlainLocalMove(tween)) {
        StepPlainLocalMove(index, static_cast<Transform&>(*target), seconds);
        return;
    }
    if (tween.state == TweenState::Waiting) {
        StartTween(index, *target, seconds);
        return;
    }
    tween.elapsed += seconds;
    if (tween.elapsed < tween.duration) {
        ApplyProgress(tween, *target, paths_, tween.elapsed / tween.duration, tween.loopsDone);
        return;
    }
    FinishLoops(index, *target);
}

void TweenEngine::StartTween(uint32_t index, Object& target, float seconds) {
    TweenRecord& tween = tweens_[index];
    tween.delayLeft -= seconds;
    if (tween.delayLeft > 0.0f) return;
    const float rest = -tween.delayLeft;
    tween.delayLeft = 0.0f;
    if (!tween.captured) {
        CaptureStart(tween, target, paths_);
        tween.captured = true;
        if (tween.speedBased) {
            const float speed = tween.duration;
            tween.duration = speed > 0.0f ? TravelDistance(tween, paths_) / speed : 0.0f;
        }
    }
    tween.state = TweenState::Running;
    tween.elapsed = rest;
    if (tween.elapsed < tween.duration) {
        ApplyProgress(tween, target, paths_, tween.elapsed / tween.duration, tween.loopsDone);
    } else {
        FinishLoops(index, target);
    }
}

void TweenEngine::StepPlainLocalMove(uint32_t index, Transform& target, float seconds) {
    TweenRecord& tween = tweens_[index];
    if (tween.state == TweenState::Waiting) {
        // Made, turned (ChangeEndValue) or restarted since the last step: this step is its
        // first. A restarted move keeps the start it captured.
        if (!tween.captured) {
            tween.start = TweenValue::Of(target.GetLocalPosition());
            tween.captured = true;
        }
        tween.state = TweenState::Running;
        tween.delayLeft = 0.0f;
        tween.elapsed = seconds;
    } else {
        tween.elapsed += seconds;
    }
    if (tween.elapsed >= tween.duration) {
        FinishLoops(index, target);
        return;
    }
    const float eased = ApplyEase(tween.ease, tween.elapsed / tween.duration);
    const float keep = 1.0f - eased;
    target.SetLocalPosition({tween.start.x * keep + tween.end.x * eased, tween.start.y * keep + tween.end.y * eased,
                             tween.start.z * keep + tween.end.z * eased});
}

void TweenEngine::FinishLoops(uint32_t index, Object& target) {
    TweenRecord& tween = tweens_[index];
    const bool endless = tween.loops < 0;
    if (tween.duration > 0.0f) {
        const float passes = std::floor(tween.elapsed / tween.duration);
        if (endless || static_cast<float>(tween.loopsDone) + passes < static_cast<float>(tween.loops)) {
            tween.loopsDone += static_cast<int32_t>(std::min(passes, 1.0e6f));
            tween.elapsed = std::fmod(tween.elapsed, tween.duration);
            ApplyProgress(tween, target, paths_, tween.elapsed / tween.duration, tween.loopsDone);
            return;
        }
    } else if (endless) {
        // Without length an endless tween plays one loop per step.
        ApplyProgress(tween, target, paths_, 1.0f, tween.loopsDone);
        ++tween.loopsDone;
        tween.elapsed = 0.0f;
        return;
    }
    tween.loopsDone = std::max(tween.loops, 1) - 1;
    tween.elapsed = tween.duration;
    ApplyProgress(tween, target, paths_, 1.0f, tween.loopsDone);
    Complete(index);
}

void TweenEngine::KillTween(uint32_t index, bool complete) {
    TweenRecord& tween = tweens_[index];
    if (!IsAlive(tween.state) || tween.state == TweenState::Owned) return;
    if (complete && tween.state != TweenState::Completing) {
        if (Object* target = ObjectTable::Find(tween.target)) {
            if (!tween.captured) {
                CaptureStart(tween, *target, paths_);
                tween.captured = true;
            }
            // Endless loops finish the loop they are in.
            tween.loopsDone = tween.loops < 0 ? tween.loopsDone : tween.loops - 1;
            tween.elapsed = tween.duration;
            tween.state = TweenState::Running;
            ApplyProgress(tween, *target, paths_, 1.0f, tween.loopsDone);
            if (tween.loops >= 0) {
                Complete(index);
                return;
            }
        }
    }
    MarkDead(index);
}

void TweenEngine::RestartTween(uint32_t index) {
    TweenRecord& tween = tweens_[index];
    if (!IsAlive(tween.state) || tween.state == TweenState::Owned) return;
    if (tween.captured) {
        if (Object* target = ObjectTable::Find(tween.target)) ApplyProgress(tween, *target, paths_, 0.0f, 0);
    }
    tween.state = TweenState::Waiting;
    tween.elapsed = 0.0f;
    tween.loopsDone = 0;
    tween.delayLeft = tween.delay;
    tween.paused = false;
}

bool TweenEngine::ChangeEndValue(uint32_t index, TweenValue end) {
    TweenRecord& tween = tweens_[index];
    const bool playing = tween.state == TweenState::Waiting || tween.state == TweenState::Running;
    const bool vector = tween.property == TweenProperty::Position || tween.property == TweenProperty::LocalPosition ||
                        tween.property == TweenProperty::LocalScale;
    // A tween made from a callback inside the step starts at the next step; a turned one
    // might still be reached in this one, so none is turned then.
    if (!playing || !vector || tween.speedBased || advancing_) return false;
    // Back to the state the factory leaves a tween in; the start is captured again.
    tween.end = end;
    tween.captured = false;
    tween.state = TweenState::Waiting;
    tween.elapsed = 0.0f;
    tween.loopsDone = 0;
    tween.delayLeft = tween.delay;
    tween.paused = false;
    return true;
}

// --- ending, alike for tweens and sequences ---

TweenEngine::LifeFields TweenEngine::LifeOf(uint32_t entry) {
    if ((entry & kSequenceEntry) != 0) {
        SequenceRecord& sequence = sequences_[entry & ~kSequenceEntry];
        return {sequence.state, sequence.generation, sequence.onComplete, sequence.onKill};
    }
    TweenRecord& tween = tweens_[entry];
    return {tween.state, tween.generation, tween.onComplete, tween.onKill};
}

void TweenEngine::Complete(uint32_t entry) {
    const LifeFields life = LifeOf(entry);
    life.state = TweenState::Completing;
    const uint32_t generation = life.generation;
    Invoke(life.onComplete);
    // OnComplete may have killed it or restarted it; either way it is not ours to end.
    const LifeFields after = LifeOf(entry);
    if (after.generation == generation && after.state == TweenState::Completing) MarkDead(entry);
}

void TweenEngine::MarkDead(uint32_t entry) {
    const bool sequence = (entry & kSequenceEntry) != 0;
    // A sequence's children left the live count and the active list when they joined it.
    if (sequence || tweens_[entry].owner == 0) {
        --live_;
        ++leavingEntries_;
    }
    const LifeFields life = LifeOf(entry);
    life.state = TweenState::Dead;
    life.generation = 0;
    // Children first, then the sequence; records are looked up again after every call.
    if (sequence) MarkChildrenDead(entry & ~kSequenceEntry);
    Invoke(LifeOf(entry).onKill);
}

void TweenEngine::MarkChildrenDead(uint32_t sequenceIndex) {
    for (size_t i = 0; i < sequences_[sequenceIndex].items.size(); ++i) {
        const SequenceItem item = sequences_[sequenceIndex].items[i];
        if (item.isCallback || tweens_[item.id].state == TweenState::Dead) continue;
        MarkDead(item.id);
    }
}

// --- by target and global ---

bool TweenEngine::IsTopLevelAlive(uint32_t entry) const {
    if ((entry & kSequenceEntry) != 0) return IsAlive(sequences_[entry & ~kSequenceEntry].state);
    const TweenState state = tweens_[entry].state;
    return IsAlive(state) && state != TweenState::Owned;
}

ObjectId TweenEngine::TargetOf(uint32_t entry) const {
    if ((entry & kSequenceEntry) != 0) return sequences_[entry & ~kSequenceEntry].target;
    return tweens_[entry].target;
}

void TweenEngine::KillEntry(uint32_t entry, bool complete) {
    if ((entry & kSequenceEntry) != 0) {
        KillSequence(entry & ~kSequenceEntry, complete);
    } else {
        KillTween(entry, complete);
    }
}

int TweenEngine::KillTarget(ObjectId target, bool complete) {
    if (target.IsNull()) return 0;
    int killed = 0;
    // Only what existed before the call: callbacks may start new tweens on the target.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t entry = active_[i];
        if (!IsTopLevelAlive(entry) || !(TargetOf(entry) == target)) continue;
        KillEntry(entry, complete);
        ++killed;
    }
    return killed;
}

int TweenEngine::SetPausedForTarget(ObjectId target, bool paused) {
    if (target.IsNull()) return 0;
    int matched = 0;
    for (const uint32_t entry : active_) {
        if (!IsTopLevelAlive(entry) || !(TargetOf(entry) == target)) continue;
        if ((entry & kSequenceEntry) != 0) {
            sequences_[entry & ~kSequenceEntry].paused = paused;
        } else {
            tweens_[entry].paused = paused;
        }
        ++matched;
    }
    return matched;
}

int TweenEngine::KillAll() {
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!IsTopLevelAlive(active_[i])) continue;
        KillEntry(active_[i], false);
        ++killed;
    }
    return killed;
}

void TweenEngine::Clear() {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenRecord& tween = tweens_[i];
        if (tween.state == TweenState::Free) continue;
        tween.state = TweenState::Dead;
        tween.generation = 0;
    }
    for (SequenceRecord& sequence : sequences_) {
        if (sequence.state == TweenState::Free) continue;
        sequence.state = TweenState::Dead;
        sequence.generation = 0;
    }
    live_ = 0;
    leavingEntries_ = active_.size();
    // A callback may be running from these pools, and the engine code that called it may
    // still walk them: from a callback the memory is freed by the next frame step.
    if (advancing_ || callbackDepth_ > 0) {
        clearRequested_ = true;
        return;
    }
    ReleaseAllStorage();
}

// --- the frame step and slot reuse ---

bool TweenEngine::StepMoveWithinLoop(uint32_t index, float seconds) {
    // What AdvanceTween would find before taking this path: a live, unpaused target, and
    // not a plain local move (whose own short path this one must not change).
    TweenRecord& tween = tweens_[index];
    if (!IsMoveWithinLoop(tween, seconds) || tween.paused || IsPlainLocalMove(tween)) return false;
    auto* target = static_cast<Transform*>(ObjectTable::Find(tween.target));
    if (target == nullptr) return false;
    tween.elapsed += seconds;
    const float s = tween.elapsed / tween.duration;
    const bool backwards = tween.loopType == LoopType::Yoyo && (tween.loopsDone & 1) != 0;
    const float eased = ApplyEase(tween.ease, backwards ? 1.0f - s : s);
    const float keep = 1.0f - eased;
    // The general path adds a shift of zero, which turns a negative zero positive: so
    // does this one, so that both write the same bits.
    constexpr float kNoShiftX = 0.0f;
    const Vector3 value{tween.start.x * keep + tween.end.x * eased + kNoShiftX,
                        tween.start.y * keep + tween.end.y * eased + kNoShiftX,
                        tween.start.z * keep + tween.end.z * eased + kNoShiftX};
    if (tween.property == TweenProperty::Position) {
        target->SetPosition(value);
    } else {
        target->SetLocalPosition(value);
    }
    return true;
}

void TweenEngine::Advance(float seconds) {
    if (advancing_) {
        Log::Error("Tweens::Advance was called from a tween callback; the call is ignored.");
        return;
    }
    if (!(seconds > 0.0f)) seconds = 0.0f;
    advancing_ = true;
    // Entries appended while this runs (tweens made by callbacks) wait for the next step.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchAhead(i, count);
        const uint32_t entry = active_[i];
        if ((entry & kSequenceEntry) != 0) {
            AdvanceSequence(entry & ~kSequenceEntry, seconds);
        } else if (!StepMoveWithinLoop(entry, seconds)) {
            AdvanceTween(entry, seconds);
        }
    }
    advancing_ = false;
    if (CompactionDue()) Compact();
    ReleaseRetiredCallbacks();
}

void TweenEngine::PrefetchAhead(size_t i, size_t count) const {
    // A crowd's layout moves are thousands of tweens on as many transforms, scattered in
    // memory: ask a few entries ahead for the record, then its target's table entry, then
    // the target, so that each load has started by the time it is needed. A hint only: a
    // sequence entry or a dead record's target costs a wasted load at most.
    constexpr size_t kRecord = 12;
    constexpr size_t kTableEntry = 8;
    constexpr size_t kTarget = 4;
    // What a tween reads and writes on a transform (position, rotation, scale and the dirty
    // flag) sits in its first two cache lines.
    constexpr size_t kTargetBytes = 128;
    // The record's first line: what a step reads (see TweenRecord).
    constexpr size_t kSteppedBytes = offsetof(TweenRecord, params);
    if (i + kRecord >= count) return;
    const auto tweenAt = [&](size_t ahead) -> const TweenRecord* {
        const uint32_t entry = active_[i + ahead];
        return (entry & kSequenceEntry) == 0 ? &tweens_[entry] : nullptr;
    };
    if (const TweenRecord* tween = tweenAt(kRecord)) PrefetchBytes(tween, kSteppedBytes);
    if (const TweenRecord* tween = tweenAt(kTableEntry)) ObjectTable::Prefetch(tween->target);
    if (const TweenRecord* tween = tweenAt(kTarget)) ObjectTable::PrefetchObject(tween->target, kTargetBytes);
}

bool TweenEngine::CompactionDue() const {
    // Ended entries cost the step a glance each until they go, and closing the list up
    // reads every entry's record: with a crowd losing runners every frame, a pass per
    // frame would cost as much as the moves themselves. So the list waits until an eighth
    // of it has ended; the slots of the dead stay taken until then.
    constexpr size_t kShareOfEnded = 8;
    return clearRequested_ || (leavingEntries_ > 0 && leavingEntries_ * kShareOfEnded >= active_.size());
}

void TweenEngine::Compact() {
    leavingEntries_ = 0;
    size_t kept = 0;
    for (const uint32_t entry : active_) {
        if ((entry & kSequenceEntry) != 0) {
            const uint32_t index = entry & ~kSequenceEntry;
            const TweenState state = sequences_[index].state;
            if (state == TweenState::Dead) ReleaseSequence(index);
            if (state == TweenState::Dead || state == TweenState::Free) continue;
        } else {
            const TweenRecord& tween = tweens_[entry];
            // Sequence children leave the list here; their sequence frees them.
            if (tween.owner != 0 || tween.state == TweenState::Free) continue;
            if (tween.state == TweenState::Dead) {
                ReleaseTween(entry);
                continue;
            }
        }
        active_[kept++] = entry;
    }
    active_.resize(kept);
    if (clearRequested_) {
        clearRequested_ = false;
        if (live_ == 0) ReleaseAllStorage();
    }
}

void TweenEngine::ReleaseRetiredCallbacks() {
    for (const uint32_t id : retiredCallbacks_) callbacks_.Release(id);
    retiredCallbacks_.clear();
}

void TweenEngine::ReleaseTween(uint32_t index) {
    TweenRecord& tween = tweens_[index];
    callbacks_.Release(tween.onComplete);
    callbacks_.Release(tween.onKill);
    if (tween.property == TweenProperty::LocalPath) paths_.Release(tween.params.path);
    tween = TweenRecord{};
    freeTweens_.push_back(index);
}

void TweenEngine::ReleaseAllStorage() {
    leavingEntries_ = 0;
    tweens_.clear();
    std::vector<uint32_t>().swap(freeTweens_);
    std::vector<SequenceRecord>().swap(sequences_);
    std::vector<uint32_t>().swap(freeSequences_);
    std::vector<uint32_t>().swap(active_);
    std::vector<uint32_t>().swap(retiredCallbacks_);
    callbacks_.Clear();
    paths_.Clear();
}

}  // namespace engine::detail
