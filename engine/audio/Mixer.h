#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace engine {

// Adds the playing voices into an output buffer: one-shot clips play once and end, looping
// clips go round until stopped. A master gain of 0 mutes without stopping anything. The sum
// goes through a Limiter, so however many voices sound at once the output stays below full
// scale without being clipped, and a quiet mix passes unchanged. Not thread-safe on its own:
// the audio device calls Mix under its lock, and the game's calls take the same lock.
class Mixer {
public:
    static constexpr int kMaxVoices = 24;

    // `sampleRate` is the clips' and the output's, samples per second.
    explicit Mixer(int sampleRate = 44100) : limiter_(sampleRate) {}

    // Starts `clip` at `gain` (0..1); returns the voice's id. When every voice is busy the
    // oldest one-shot makes way.
    int Play(std::shared_ptr<const AudioClip> clip, float gain = 1.0f);
    // Stops a voice; an id that has ended already is ignored.
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    // 0 mutes, 1 plays at full level.
    void SetMasterGain(float gain);
    float MasterGain() const { return masterGain_; }

    // Writes `frames` mono samples of the mix at the clips' sample rate, replacing what
    // `out` held, and moves every voice on.
    void Mix(float* out, int frames);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        float gain = 1.0f;
        size_t position = 0;
    };
    std::vector<Voice> voices_;
    int nextId_ = 1;
    float masterGain_ = 1.0f;
    Limiter limiter_;
};

}  // namespace engine
