#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

namespace detail {
class TweenEngine;
}

// A handle to one tween in the tween pools (slot and generation), made by the factories of
// Tweens. Copies are cheap and all refer to the same tween. A tween starts on its own at
// the next Tweens::Advance and is discarded when it ends or is killed; from then on every
// call on a handle to it does nothing and the queries read false. The default handle is
// null. A tween added to a sequence belongs to the sequence: its own Kill, Pause, Play and
// Restart are ignored, as are loops and delay set after adding it. Main thread only.
class Tween {
public:
    Tween() = default;

    // Shape of the progress; out-quad when never set.
    Tween& SetEase(Ease ease);
    // Plays `count` loops (-1 endless, 0 or 1 a single pass) of the given type.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds of game time to wait before the tween starts (and captures its start value).
    Tween& SetDelay(float seconds);
    // Reads the end value as a change: end = start value + given value. Before it starts.
    Tween& SetRelative();
    // Reads the seconds given to the factory as a speed in units (degrees for rotations)
    // per second over the distance from start to end. Before it starts; ignored inside a
    // sequence, whose timeline must be known when it is built.
    Tween& SetSpeedBased();
    // Called once when the last loop ends; never for endless loops nor for a kill.
    Tween& OnComplete(TweenCallback callback);
    // Called once when the tween is killed or ends (after OnComplete).
    Tween& OnKill(TweenCallback callback);

    // Stops the tween where it is, without its completion callback; OnKill runs.
    void Kill();
    // Rewinds to the captured start values and plays again from the beginning, delay
    // included; a paused tween plays.
    void Restart();
    // Sends a move, local move or scale tween that is still playing its course (not inside a
    // sequence, not speed-based) towards a new end value, read as the factory reads it
    // (a change for a relative tween): at the next step it starts again from where its
    // target is then, delay and duration as set, unpaused, callbacks kept, exactly as a new
    // tween made now with the same settings would, except that it keeps its place in the
    // update order. Returns false and changes nothing for any other tween, a dead one, or
    // when called from a tween callback during Tweens::Advance.
    bool ChangeEndValue(Vector3 end);
    // Holds the tween where it is (its delay too) until Play.
    void Pause();
    void Play();

    // True from creation until the tween ends or is killed.
    bool IsActive() const;
    // Active and not paused (waiting out its delay counts as playing).
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

private:
    friend class detail::TweenEngine;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is the null handle
};

}  // namespace engine
