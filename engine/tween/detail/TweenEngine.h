#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/PagedVector.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/CallbackStore.h"
#include "engine/tween/detail/PathStore.h"
#include "engine/tween/detail/SequenceRecord.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// The one tween engine behind Tweens, Tween and Sequence: pools of tween and sequence
// records (contiguous, with free lists, reached by slot and generation), the list of
// top-level tweens and sequences in creation order, and their callbacks. Slots of dead
// tweens are freed only when the frame step compacts that list, so no slot or callback is
// reused while a callback that might refer to it runs.
class TweenEngine {
public:
    static TweenEngine& Get();

    // --- creation ---
    // A waiting top-level tween; the caller fills in the property parameters.
    Tween CreateTween(TweenProperty property, ObjectId target, TweenValue end, float seconds);
    Sequence CreateSequence();
    TweenRecord& TweenAt(uint32_t index) { return tweens_[index]; }
    SequenceRecord& SequenceAt(uint32_t index) { return sequences_[index]; }
    // The record of a live tween or sequence, or nullptr for null and stale handles.
    TweenRecord* Find(Tween handle);
    SequenceRecord* Find(Sequence handle);
    // Slot of the tween behind a handle (valid only when Find succeeds).
    static uint32_t SlotOf(Tween handle) { return handle.index_; }
    static uint32_t SlotOf(Sequence handle) { return handle.index_; }

    // --- callbacks and paths ---
    // Replaces the callback in `slot` (an id field of a record); the old one is freed at
    // the next compaction, since it may be running right now.
    void SetCallback(uint32_t& slot, TweenCallback callback);
    // Runs a callback; an exception escaping it is logged and goes no further.
    void Invoke(uint32_t callbackId);
    uint32_t AddPath(std::span<const Vector3> points) { return paths_.Add(points); }
    PathStore& Paths() { return paths_; }

    // --- control ---
    // Ends a live tween or sequence: with `complete` it first jumps to its end and runs
    // OnComplete (finite loops only); then OnKill runs.
    void KillTween(uint32_t index, bool complete);
    void KillSequence(uint32_t index, bool complete);
    void RestartTween(uint32_t index);
    void RestartSequence(uint32_t index);
    // See Tween::ChangeEndValue.
    bool ChangeEndValue(uint32_t index, TweenValue end);
    // Sequence building, before the sequence starts; each logs an error and returns
    // false when that is too late or the tween cannot join (started, owned, dead).
    bool Adopt(uint32_t sequence, Tween child, bool join);
    bool AppendInterval(uint32_t sequence, float seconds);
    bool AppendCallback(uint32_t sequence, TweenCallback callback);
    // The entry of a sequence slot where a tween slot and a sequence slot may both stand
    // (the active list, Complete); a tween's entry is its slot.
    static uint32_t SequenceEntry(uint32_t index) { return index | kSequenceEntry; }
    // Ends a tween or sequence that reached its end: runs OnComplete, then, unless that
    // killed or restarted it, marks it dead and runs OnKill. The sequence timeline calls it
    // when a pass reaches its last end.
    void Complete(uint32_t entry);

    // --- by target and global ---
    int KillTarget(ObjectId target, bool complete);
    int SetPausedForTarget(ObjectId target, bool paused);
    int KillAll();
    void Clear();
    int ActiveCount() const { return live_; }
    void Advance(float seconds);

private:
    static constexpr uint32_t kSequenceEntry = 0x80000000u;  // marks sequences in active_

    // The fields of a tween or sequence record that ending reads and writes. They refer
    // into the pools, so they hold only until the next callback runs (one may grow them).
    struct LifeFields {
        TweenState& state;
        uint32_t& generation;
        uint32_t onComplete;
        uint32_t onKill;
    };

    uint32_t NextGeneration();
    bool IsTopLevelAlive(uint32_t entry) const;
    ObjectId TargetOf(uint32_t entry) const;
    void KillEntry(uint32_t entry, bool complete);
    LifeFields LifeOf(uint32_t entry);
    static void InsertItem(SequenceRecord& sequence, const SequenceItem& item);
    void AdvanceTween(uint32_t index, float seconds);
    void StartTween(uint32_t index, Object& target, float seconds);
    // The frame step of a plain local move (IsPlainLocalMove): the same values as the
    // general path, without its delays, loops and property dispatch.
    void StepPlainLocalMove(uint32_t index, Transform& target, float seconds);
    // The frame step of a move inside its loop (IsMoveWithinLoop), taken in the step's own
    // loop; false, having changed nothing, for every other tween (AdvanceTween's).
    bool StepMoveWithinLoop(uint32_t index, float seconds);
    void FinishLoops(uint32_t index, Object& target);
    // Marks a tween or sequence dead (a sequence's children with it) and runs OnKill.
    void MarkDead(uint32_t entry);
    void MarkChildrenDead(uint32_t sequenceIndex);
    void AdvanceSequence(uint32_t index, float seconds);
    // Cache hints for the entries a few places after `i` in active_ (of `count` in this step).
    void PrefetchAhead(size_t i, size_t count) const;
    void ReleaseTween(uint32_t index);
    void ReleaseSequence(uint32_t index);
    // Whether enough entries of active_ are waiting to leave it that the step should close
    // the list up now (see Compact).
    bool CompactionDue() const;
    void Compact();
    void ReleaseRetiredCallbacks();
    void ReleaseAllStorage();

    PagedVector<TweenRecord> tweens_;
    std::vector<uint32_t> freeTweens_;
    std::vector<SequenceRecord> sequences_;
    std::vector<uint32_t> freeSequences_;
    std::vector<uint32_t> active_;  // top-level tweens and sequences, creation order
    std::vector<uint32_t> retiredCallbacks_;
    CallbackStore callbacks_;
    PathStore paths_;
    uint32_t nextGeneration_ = 0;
    int live_ = 0;
    int callbackDepth_ = 0;
    bool advancing_ = false;
    bool clearRequested_ = false;
    // Entries of active_ that have died or joined a sequence since the last compaction.
    size_t leavingEntries_ = 0;
};

}  // namespace engine::detail
