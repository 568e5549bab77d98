#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in -1..1 at `sampleRate` samples per second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    // Plays over and over once started (a music loop) rather than once.
    bool loop = false;

    // Length in seconds.
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // Largest absolute sample (0 for silence).
    float Peak() const;
};

}  // namespace engine
