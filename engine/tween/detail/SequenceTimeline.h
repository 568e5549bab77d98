#pragma once

#include <cstdint>

#include "engine/tween/detail/SequenceRecord.h"

namespace engine::detail {

class TweenEngine;

// Plays a sequence's timeline: turns its elapsed time into a playhead position (the
// sequence's ease shapes the whole pass), handles the ends of passes and loops, and sweeps
// the playhead over the children. A forward sweep applies children in timeline order, so
// the one that started last wins a shared property; a backward sweep (a yoyo pass back, a
// rewind) applies them in reverse, so the earliest one wins. Children capture their start
// values the first time a sweep reaches them. Callbacks run from sweeps may kill or
// restart the sequence; a sweep notices and stops.
class SequenceTimeline {
public:
    // Moves a running sequence to its elapsed time (already advanced by the caller),
    // finishing passes, looping and completing as needed.
    static void Play(TweenEngine& engine, uint32_t index);
    // Plays the rest at once to the end of the last pass (of the current pass when
    // endless), running the callbacks passed. False when a callback killed or restarted it.
    static bool JumpToEnd(TweenEngine& engine, uint32_t index);
    // Puts every child the timeline has reached back to its start values, without
    // callbacks. False when the sequence died meanwhile (a child's target was gone).
    static bool RewindAll(TweenEngine& engine, uint32_t index);

private:
    enum class Sweep { Play, Rewind };

    static bool SweepTo(TweenEngine& engine, uint32_t index, float position, Sweep mode);
    static bool SweepForward(TweenEngine& engine, uint32_t index, float from, float position, bool inclusive,
                             Sweep mode);
    static bool SweepBackward(TweenEngine& engine, uint32_t index, float from, float position, Sweep mode);
    static bool ApplyChild(TweenEngine& engine, uint32_t index, const SequenceItem& item, float position, bool forward);
    static TweenValue IncrementalShift(TweenEngine& engine, uint32_t index, const TweenRecord& child);
    static bool StillRunning(TweenEngine& engine, uint32_t index, uint32_t generation, uint32_t epoch);
};

}  // namespace engine::detail
