#include "engine/tween/detail/SequenceTimeline.h"

#include <algorithm>

#include "engine/math/MathUtil.h"
#include "engine/scene/ObjectTable.h"
#include "engine/tween/detail/TweenEngine.h"
#include "engine/tween/detail/TweenProperties.h"

namespace engine::detail {
namespace {

// A step this far behind (a tiny endless timeline after a long frame) drops the rest of
// its time instead of replaying every pass.
constexpr int kMaxPassesPerStep = 1000;

bool PlaysBackwards(const SequenceRecord& sequence) {
    return sequence.loopType == LoopType::Yoyo && (sequence.loopsDone & 1) != 0;
}

}  // namespace

void SequenceTimeline::Play(TweenEngine& engine, uint32_t index) {
    for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
        SequenceRecord& sequence = engine.SequenceAt(index);
        const float length = sequence.duration;
        const bool backwards = PlaysBackwards(sequence);
        if (sequence.elapsed < length) {
            const float p = sequence.elapsed / length;
            const float eased = ApplyEase(sequence.ease, backwards ? 1.0f - p : p);
            SweepTo(engine, index, Clamp(eased * length, 0.0f, length), Sweep::Play);
            return;
        }
        if (!SweepTo(engine, index, backwards ? 0.0f : length, Sweep::Play)) return;
        SequenceRecord& ended = engine.SequenceAt(index);
        if (ended.loops >= 0 && ended.loopsDone + 1 >= ended.loops) {
            engine.Complete(TweenEngine::SequenceEntry(index));
            return;
        }
        ++ended.loopsDone;
        ended.elapsed = length > 0.0f ? ended.elapsed - length : 0.0f;
        if (ended.loopType != LoopType::Yoyo) {
            // Restart jumps back to the captured starts; incremental rewinds to starts that
            // the new loop count has shifted onto the last ends.
            if (!RewindAll(engine, index)) return;
            engine.SequenceAt(index).inclusive = true;
        }
        if (length <= 0.0f) return;  // an empty endless timeline plays one pass per step
    }
    engine.SequenceAt(index).elapsed = 0.0f;
}

bool SequenceTimeline::JumpToEnd(TweenEngine& engine, uint32_t index) {
    SequenceRecord& sequence = engine.SequenceAt(index);
    if (sequence.state == TweenState::Waiting) {
        sequence.state = TweenState::Running;
        sequence.started = true;
        sequence.delayLeft = 0.0f;
    }
    if (sequence.loops >= 0 && sequence.loopsDone != sequence.loops - 1) {
        sequence.loopsDone = sequence.loops - 1;
        if (sequence.loopType == LoopType::Incremental) {
            if (!RewindAll(engine, index)) return false;
            engine.SequenceAt(index).inclusive = true;
        }
    }
    SequenceRecord& last = engine.SequenceAt(index);
    last.elapsed = last.duration;
    return SweepTo(engine, index, PlaysBackwards(last) ? 0.0f : last.duration, Sweep::Play);
}

bool SequenceTimeline::RewindAll(TweenEngine& engine, uint32_t index) {
    // Sweeping back from the very end reaches every captured child, including those the
    // playhead has not come to in this pass but that carry an older loop's values.
    SequenceRecord& sequence = engine.SequenceAt(index);
    sequence.playhead = sequence.duration;
    return SweepTo(engine, index, 0.0f, Sweep::Rewind);
}

bool SequenceTimeline::SweepTo(TweenEngine& engine, uint32_t index, float position, Sweep mode) {
    SequenceRecord& sequence = engine.SequenceAt(index);
    const float from = sequence.playhead;
    const bool inclusive = sequence.inclusive;
    sequence.playhead = position;
    sequence.inclusive = false;
    if (position >= from) return SweepForward(engine, index, from, position, inclusive, mode);
    return SweepBackward(engine, index, from, position, mode);
}

bool SequenceTimeline::SweepForward(TweenEngine& engine, uint32_t index, float from, float position, bool inclusive,
                                    Sweep mode) {
    const uint32_t generation = engine.SequenceAt(index).generation;
    const uint32_t epoch = engine.SequenceAt(index).epoch;
    const size_t count = engine.SequenceAt(index).items.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied: a callback may grow the pools and move the records.
        const SequenceItem item = engine.SequenceAt(index).items[i];
        if (item.begin > position) break;
        if (item.isCallback) {
            const bool reached = inclusive ? item.begin >= from : item.begin > from;
            if (!reached || mode != Sweep::Play) continue;
            engine.Invoke(item.id);
            if (!StillRunning(engine, index, generation, epoch)) return false;
            continue;
        }
        const TweenRecord& child = engine.TweenAt(item.id);
        const bool endedBefore = child.captured && (item.end < from || (item.end == from && !inclusive));
        if (endedBefore) continue;
        if (!ApplyChild(engine, index, item, position, true)) return false;
        const TweenRecord& applied = engine.TweenAt(item.id);
        const bool crossedEnd = position >= item.end && (item.end > from || inclusive);
        if (crossedEnd && mode == Sweep::Play && applied.onComplete != 0 && applied.loops >= 0) {
            engine.Invoke(applied.onComplete);
            if (!StillRunning(engine, index, generation, epoch)) return false;
        }
    }
    return true;
}

bool SequenceTimeline::SweepBackward(TweenEngine& engine, uint32_t index, float from, float position, Sweep mode) {
    const uint32_t generation = engine.SequenceAt(index).generation;
    const uint32_t epoch = engine.SequenceAt(index).epoch;
    const size_t count = engine.SequenceAt(index).items.size();
    for (size_t i = count; i-- > 0;) {
        const SequenceItem item = engine.SequenceAt(index).items[i];
        if (item.isCallback) {
            if (mode != Sweep::Play || item.begin >= from || item.begin < position) continue;
            engine.Invoke(item.id);
            if (!StillRunning(engine, index, generation, epoch)) return false;
            continue;
        }
        // Children not reached yet keep their own values; those entirely before the new
        // playhead stay at their ends.
        if (!engine.TweenAt(item.id).captured || item.begin > from || item.end < position) continue;
        if (!ApplyChild(engine, index, item, position, false)) return false;
    }
    return true;
}

bool SequenceTimeline::ApplyChild(TweenEngine& engine, uint32_t index, const SequenceItem& item, float position,
                                  bool forward) {
    TweenRecord& child = engine.TweenAt(item.id);
    Object* target = ObjectTable::Find(child.target);
    if (target == nullptr) {
        engine.KillSequence(index, false);
        return false;
    }
    if (!child.captured) {
        CaptureStart(child, *target, engine.Paths());
        child.captured = true;
    }
    const int32_t loops = std::max(child.loops, 1);
    const float span = item.end - item.begin;
    const float local = Clamp(position - item.begin, 0.0f, span);
    int32_t loop;
    float s;
    if (child.duration <= 0.0f || span <= 0.0f) {
        // A child without length sits at its end once passed and at its start before.
        loop = forward ? loops - 1 : 0;
        s = forward ? 1.0f : 0.0f;
    } else {
        loop = std::min(static_cast<int32_t>(local / child.duration), loops - 1);
        s = Clamp01((local - static_cast<float>(loop) * child.duration) / child.duration);
    }
    ApplyProgress(child, *target, engine.Paths(), s, loop, IncrementalShift(engine, index, child));
    return true;
}

TweenValue SequenceTimeline::IncrementalShift(TweenEngine& engine, uint32_t index, const TweenRecord& child) {
    // Each finished pass of an incremental sequence moves a property on by what all the
    // children driving it changed in one pass, so the next pass starts where the last ended.
    const SequenceRecord& sequence = engine.SequenceAt(index);
    if (sequence.loopType != LoopType::Incremental || sequence.loopsDone == 0 || !TakesShift(child)) return {};
    TweenValue perPass;
    for (const SequenceItem& item : sequence.items) {
        if (item.isCallback) continue;
        const TweenRecord& other = engine.TweenAt(item.id);
        if (!other.captured || other.property != child.property || !(other.target == child.target)) continue;
        perPass = perPass + NetChangePerPlay(other);
    }
    return perPass * static_cast<float>(sequence.loopsDone);
}

bool SequenceTimeline::StillRunning(TweenEngine& engine, uint32_t index, uint32_t generation, uint32_t epoch) {
    const SequenceRecord& sequence = engine.SequenceAt(index);
    return sequence.generation == generation && sequence.epoch == epoch && IsAlive(sequence.state);
}

}  // namespace engine::detail
