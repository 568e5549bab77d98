// The sequence half of the tween engine: building sequences, their frame step, ending,
// restarting and freeing them. The timeline itself is played by SequenceTimeline.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTable.h"
#include "engine/tween/detail/SequenceTimeline.h"
#include "engine/tween/detail/TweenEngine.h"

namespace engine::detail {

// Takes a waiting top-level tween into the sequence. An append goes at the current duration, a
// join at the start of the last append. With a duration of 2, appending a child with delay 0.5,
// duration 1 and 2 loops gives begin 2.5 and end 4.5; a later join is then placed at 2 plus its
// own delay.
bool TweenEngine::Adopt(uint32_t sequenceIndex, Tween child, bool join) {
    SequenceRecord& sequence = sequences_[sequenceIndex];
    if (sequence.started || sequence.state != TweenState::Waiting) {
        Log::Error("A tween can be added to a sequence only before the sequence starts.");
        return false;
    }
    TweenRecord* tween = Find(child);
    if (tween == nullptr || tween->state != TweenState::Waiting || tween->captured) {
        Log::Error("Only a tween that has not started yet and belongs to no sequence can join one.");
        return false;
    }
    tween->state = TweenState::Owned;
    // Stored one higher than the slot, so that 0 can mean "no owner", which MarkDead and Compact
    // test for.
    tween->owner = sequenceIndex + 1;
    // The child's entry stays in active_ until Compact drops it, so it counts towards
    // CompactionDue.
    ++leavingEntries_;
    tween->paused = false;
    --live_;
    const float placed = join ? sequence.lastAppendStart : sequence.duration;
    if (!join) sequence.lastAppendStart = placed;
    SequenceItem item;
    item.begin = placed + tween->delay;
    // An endless child (negative loops) takes the room of one pass.
    item.end = item.begin + tween->duration * static_cast<float>(std::max(tween->loops, 1));
    item.id = child.index_;
    InsertItem(sequence, item);
    // KillTarget and SetPausedForTarget find the sequence by this target, and AdvanceSequence ends
    // the sequence once it is gone.
    if (!sequence.explicitTarget && sequence.target.IsNull()) sequence.target = tween->target;
    return true;
}

bool TweenEngine::AppendInterval(uint32_t sequenceIndex, float seconds) {
    SequenceRecord& sequence = sequences_[sequenceIndex];
    if (sequence.started) {
        Log::Error("An interval can be added to a sequence only before the sequence starts.");
        return false;
    }
    // No item is stored: only the next append moves later, while a join still lines up with the
    // last appended tween.
    sequence.duration += std::max(seconds, 0.0f);
    return true;
}

bool TweenEngine::AppendCallback(uint32_t sequenceIndex, TweenCallback callback) {
    SequenceRecord& sequence = sequences_[sequenceIndex];
    if (sequence.started) {
        Log::Error("A callback can be added to a sequence only before the sequence starts.");
        return false;
    }
    SequenceItem item;
    item.begin = sequence.duration;
    item.end = sequence.duration;
    item.id = callbacks_.Add(std::move(callback));
    item.isCallback = true;
    if (item.id != 0) InsertItem(sequence, item);
    return true;
}

void TweenEngine::InsertItem(SequenceRecord& sequence, const SequenceItem& item) {
    // Keeps items sorted by begin, with equal begins in the order they were added: inserting 1
    // into 0, 1, 1, 2 puts it just before the 2.
    const auto place = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.begin,
                                        [](float begin, const SequenceItem& other) { return begin < other.begin; });
    sequence.items.insert(place, item);
    sequence.duration = std::max(sequence.duration, item.end);
}

void TweenEngine::AdvanceSequence(uint32_t index, float seconds) {
    SequenceRecord& sequence = sequences_[index];
    const bool waiting = sequence.state == TweenState::Waiting;
    if (!(waiting || sequence.state == TweenState::Running)) return;
    // Checked before the pause: a paused sequence whose target is gone ends too.
    if (!sequence.target.IsNull() && ObjectTable::Find(sequence.target) == nullptr) {
        KillSequence(index, false);
        return;
    }
    if (sequence.paused) return;
    if (waiting) {
        sequence.delayLeft -= seconds;
        if (sequence.delayLeft > 0.0f) return;
        // The part of the step beyond the delay is played at once: 0.1 left and a step of 0.25
        // give 0.15 elapsed.
        seconds = -sequence.delayLeft;
        sequence.delayLeft = 0.0f;
        sequence.state = TweenState::Running;
        // A restart leaves this set, so building stays closed for good.
        sequence.started = true;
    }
    sequence.elapsed += seconds;
    SequenceTimeline::Play(*this, index);
}

void TweenEngine::KillSequence(uint32_t index, bool complete) {
    const SequenceRecord& sequence = sequences_[index];
    if (!IsAlive(sequence.state)) return;
    if (complete && sequence.state != TweenState::Completing) {
        // False means a callback already killed or restarted the sequence, so it must not be ended
        // here.
        if (!SequenceTimeline::JumpToEnd(*this, index)) return;
        // Looked up afresh, since callbacks may have grown sequences_. Endless sequences skip
        // OnComplete and go straight to MarkDead.
        if (sequences_[index].loops >= 0) {
            Complete(SequenceEntry(index));
            return;
        }
    }
    MarkDead(SequenceEntry(index));
}

void TweenEngine::RestartSequence(uint32_t index) {
    if (!IsAlive(sequences_[index].state)) return;
    if (sequences_[index].started) {
        sequences_[index].loopsDone = 0;
        if (!SequenceTimeline::RewindAll(*this, index)) return;
    }
    SequenceRecord& sequence = sequences_[index];
    // A restart keeps the generation, so handles stay valid; the epoch is what tells a sweep still
    // in progress that its sequence was restarted.
    ++sequence.epoch;
    sequence.state = TweenState::Waiting;
    sequence.elapsed = 0.0f;
    sequence.loopsDone = 0;
    sequence.delayLeft = sequence.delay;
    sequence.paused = false;
    sequence.playhead = 0.0f;
    sequence.inclusive = true;
}

void TweenEngine::ReleaseSequence(uint32_t index) {
    SequenceRecord& sequence = sequences_[index];
    for (const SequenceItem& item : sequence.items) {
        if (item.isCallback) {
            callbacks_.Release(item.id);
        } else {
            // Compact skips owned tweens, so their slots are freed here.
            ReleaseTween(item.id);
        }
    }
    callbacks_.Release(sequence.onComplete);
    callbacks_.Release(sequence.onKill);
    // Moved out first because resetting the record would drop the buffer; clear keeps its
    // capacity.
    std::vector<SequenceItem> items = std::move(sequence.items);
    items.clear();
    sequence = SequenceRecord{};
    sequence.items = std::move(items);  // kept for the next sequence in this slot
    freeSequences_.push_back(index);
}

}  // namespace engine::detail
