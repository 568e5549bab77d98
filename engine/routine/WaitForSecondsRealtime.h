#pragma once

namespace engine {

// A wait of a fixed number of real (unscaled) seconds: it keeps running while the time
// scale is 0 (loading screen, offline pause). Shareable and reusable like WaitForSeconds.
class WaitForSecondsRealtime {
public:
    // `seconds` of unscaled time; 0, negative or NaN resume in the next frame.
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}

    // The duration in real seconds, as given.
    float Seconds() const { return seconds_; }

private:
    float seconds_;
};

}  // namespace engine
