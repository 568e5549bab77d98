#pragma once

#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// A handle to a timeline of tweens and callbacks, made by Tweens::NewSequence. Children
// are placed while the sequence is built (before its first Advance): Append after
// everything already in it, Join at the start of the last appended tween. A child captures
// its start values when the timeline first reaches it, so a child can pick up where an
// earlier one ends; loops and Restart replay those same values. The sequence owns its
// children and kills them with it. Handles behave like Tween handles: cheap copies, inert
// once the sequence has ended or was killed, null by default. Main thread only.
class Sequence {
public:
    Sequence() = default;

    // Adds `tween` after everything in the sequence. The tween must not have started nor
    // belong to another sequence; otherwise this logs an error and the tween runs alone.
    Sequence& Append(Tween tween);
    // Adds `tween` to start together with the last appended tween (at 0 when none).
    Sequence& Join(Tween tween);
    // Adds a pause of `seconds` after everything in the sequence.
    Sequence& AppendInterval(float seconds);
    // Adds a call at the current end of the sequence; it runs each time the timeline
    // passes that point (in either direction, so a yoyo pass back calls it again).
    Sequence& AppendCallback(TweenCallback callback);
    // The object Tweens::Kill/Pause/Play find it by and whose destruction kills it; by
    // default the target of the first child.
    Sequence& SetTarget(const Object& target);

    // Shape of the whole timeline; linear when never set, so children keep their timing.
    Sequence& SetEase(Ease ease);
    // Plays the timeline `count` times (-1 endless); incremental loops add each child's
    // change again on every loop.
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds of game time before the timeline starts.
    Sequence& SetDelay(float seconds);
    // Called once when the last loop ends; never for endless loops nor for a kill.
    Sequence& OnComplete(TweenCallback callback);
    // Called once when the sequence is killed or ends, after its children's OnKill.
    Sequence& OnKill(TweenCallback callback);

    // Stops where it is, without completion callbacks; the children's and then the
    // sequence's OnKill run.
    void Kill();
    // Rewinds every child the timeline has reached to its captured start values and plays
    // again from the beginning, delay included; a paused sequence plays.
    void Restart();
    void Pause();
    void Play();

    // True from creation until the sequence ends or is killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one pass of the timeline (0 for an inert handle).
    float Duration() const;

    bool operator==(const Sequence&) const = default;

private:
    friend class detail::TweenEngine;
    Sequence(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is the null handle
};

}  // namespace engine
