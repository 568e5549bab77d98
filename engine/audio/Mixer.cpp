/*
 * Mixes voices held in one vector, in the order they were started, which is how a full mixer finds
 * its oldest. Play appends a voice, Mix adds its samples and moves its position on, and the
 * finished sum passes through the limiter.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Mixer::Play(std::shared_ptr<const AudioClip> clip, float gain) {
    if (!clip || clip->samples.empty()) return 0;
    // Looping voices are spared as long as a one-shot exists. If all 24 loop, the oldest loop
    // goes, so there is room for the new voice either way.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip->loop; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    Voice voice;
    voice.id = nextId_++;
    voice.clip = std::move(clip);
    voice.gain = std::clamp(gain, 0.0f, 1.0f);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void Mixer::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() { voices_.clear(); }

bool Mixer::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

// std::clamp would hand a NaN straight back, so non-finite gains become 0 first; an infinite gain
// mutes too.
void Mixer::SetMasterGain(float gain) { masterGain_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

void Mixer::Mix(float* out, int frames) {
    const auto count = static_cast<size_t>(std::max(frames, 0));
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples;
        const float gain = voice.gain * masterGain_;
        for (size_t i = 0; i < count; ++i) {
            if (voice.position >= samples.size()) {
                if (!voice.clip->loop) break;
                voice.position = 0;
            }
            out[i] += samples[voice.position++] * gain;
        }
    }
    // A one-shot that ended exactly on the buffer's last sample goes now as well, since its
    // position already equals the clip's size.
    std::erase_if(voices_, [](const Voice& v) { return !v.clip->loop && v.position >= v.clip->samples.size(); });
    limiter_.Process(out, static_cast<int>(count));
}

}  // namespace engine
