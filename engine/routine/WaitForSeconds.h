#pragma once

namespace engine {

// A wait of a fixed number of seconds of game time (frame time x time scale), so it halts
// while the time scale is 0. The object only holds the duration: one instance can be
// shared, awaited again and again and by many routines at once; awaiting never changes it.
class WaitForSeconds {
public:
    // `seconds` of game time. The routine resumes in the first frame step at which that much
    // game time has passed since the co_await; 0, negative or NaN resume in the next frame.
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}

    // The duration in seconds of game time, as given.
    float Seconds() const { return seconds_; }

private:
    float seconds_;
};

}  // namespace engine
