#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Button;
}

namespace app {

// The autopilot's one finger on the screen: everything it does goes through the primary
// pointer, exactly as a touch would (pixels, origin bottom left), and reaches the game at
// the next frame's input step. A tap is down on one frame and up on the next; a swipe keeps
// the finger down and slides it at a finger's pace.
class BotFinger {
public:
    // A swipe slides at most this fraction of the screen's width per frame.
    static constexpr float kSlidePerFrame = 0.04f;

    // Where a tap on `button` lands (the centre of its rectangle), when a tap there would
    // press that very button: it is shown, interactable, and nothing covers it.
    static bool TapPoint(const engine::Button& button, engine::Vector2& point);

    // Puts the finger down at `point`; the next Release lifts it there.
    void Tap(engine::Vector2 point);
    // Lifts a finger that tapped; true when there was one (the frame is spent on it).
    bool FinishTap();
    // Slides a held finger (pressing one first) so that the crowd object, now at crowdX,
    // goes to targetX: the crowd follows the finger's offset from where the press began,
    // `sensitivity` road half-widths per screen width. When the finger reaches the screen's
    // edge before the crowd reaches the target it is lifted, to press again next frame.
    void Steer(float targetX, float crowdX, float sensitivity);
    // Lifts a held finger, if any.
    void Lift();
    bool IsDown() const { return down_; }

private:
    void Put(bool held, float x);

    bool down_ = false;
    bool tapping_ = false;
    engine::Vector2 at_;
    float pressX_ = 0.0f;        // where the current swipe began, pixels
    float crowdAtPress_ = 0.0f;  // the crowd object's x when it began
};

}  // namespace app
