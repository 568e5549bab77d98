#include "engine/audio/Audio.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/content/ContentJson.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct AudioState {
    Mixer mixer{Synthesizer::kSampleRate};
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> bank;
    // Loops asked for, with the mixer voice that plays each (0 while no device is open).
    std::map<std::string, int, std::less<>> loops;
    std::set<std::string, std::less<>> reportedUnknown;
    // The machine has no usable device: said once, whatever opens again.
    bool reportedNoDevice = false;
    std::deque<std::string> requests;
    // Real time of the last request of each name, for the swarm gap.
    std::map<std::string, float, std::less<>> lastPlayed;
    bool muted = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Changes the mixer with the audio thread held off.
template <typename Change>
void WithMixer(Change change) {
    AudioDevice::Lock();
    change(State().mixer);
    AudioDevice::Unlock();
}

std::vector<SoundRecipe> ReadRecipeFile(const std::filesystem::path& file) {
    return ParseSoundRecipes(ReadContentJson(file), file.string());
}

// The clip of `name` while the device is open, else null (logged once for an unknown name).
std::shared_ptr<const AudioClip> Find(const std::string& name) {
    AudioState& state = State();
    if (!AudioDevice::IsOpen()) return nullptr;
    const auto it = state.bank.find(name);
    if (it != state.bank.end()) return it->second;
    if (state.reportedUnknown.insert(name).second) Log::Error("Sound: no sound is called \"{0}\".", name);
    return nullptr;
}

}  // namespace

bool Audio::Open(const std::filesystem::path& recipeFile) {
    AudioState& state = State();
    if (AudioDevice::IsOpen()) return true;
    for (const SoundRecipe& recipe : ReadRecipeFile(recipeFile)) {
        state.bank[recipe.name] = std::make_shared<const AudioClip>(Synthesizer::Render(recipe));
    }
    std::string error;
    if (!AudioDevice::Open(state.mixer, Synthesizer::kSampleRate, error)) {
        // Nothing the player did wrong or can mend in the game: an information line, once.
        if (!state.reportedNoDevice) Log::Info("Sound: no audio device ({0}); the game plays silently.", error);
        state.reportedNoDevice = true;
        return false;
    }
    // The device's thread is already pulling from the mixer: change it under the lock.
    WithMixer([&state](Mixer& mixer) {
        mixer.SetMasterGain(state.muted ? 0.0f : 1.0f);
        // Loops asked for before the device opened start now.
        for (auto& [name, voice] : state.loops) {
            if (auto clip = Find(name)) voice = mixer.Play(clip);
        }
    });
    return true;
}

void Audio::Close() {
    AudioDevice::Close();
    State().mixer.StopAll();
    for (auto& entry : State().loops) entry.second = 0;
}

bool Audio::IsOpen() { return AudioDevice::IsOpen(); }

void Audio::Play(const std::string& name, float minimumGapSeconds) {
    AudioState& state = State();
    const float now = Time::UnscaledTime();
    if (minimumGapSeconds > 0.0f) {
        const auto last = state.lastPlayed.find(name);
        if (last != state.lastPlayed.end() && now - last->second < minimumGapSeconds) return;
    }
    state.lastPlayed[name] = now;
    state.requests.push_back(name);
    if (state.requests.size() > kRequestsKept) state.requests.pop_front();
    if (auto clip = Find(name)) WithMixer([&](Mixer& mixer) { mixer.Play(clip); });
}

void Audio::PlayLoop(const std::string& name) {
    AudioState& state = State();
    if (state.loops.contains(name)) return;
    int voice = 0;
    if (auto clip = Find(name)) WithMixer([&](Mixer& mixer) { voice = mixer.Play(clip); });
    state.loops[name] = voice;
}

void Audio::StopLoop(const std::string& name) {
    AudioState& state = State();
    const auto it = state.loops.find(name);
    if (it == state.loops.end()) return;
    const int voice = it->second;
    state.loops.erase(it);
    if (voice != 0) WithMixer([voice](Mixer& mixer) { mixer.Stop(voice); });
}

bool Audio::IsLoopPlaying(const std::string& name) { return State().loops.contains(name); }

void Audio::SetMuted(bool muted) {
    State().muted = muted;
    WithMixer([muted](Mixer& mixer) { mixer.SetMasterGain(muted ? 0.0f : 1.0f); });
}

bool Audio::IsMuted() { return State().muted; }

const std::deque<std::string>& Audio::Requests() { return State().requests; }

void Audio::ClearRequests() { State().requests.clear(); }

void Audio::Reset() {
    AudioState& state = State();
    WithMixer([](Mixer& mixer) {
        mixer.StopAll();
        mixer.SetMasterGain(1.0f);
    });
    state.loops.clear();
    state.requests.clear();
    state.reportedUnknown.clear();
    state.lastPlayed.clear();
    state.reportedNoDevice = false;
    state.muted = false;
}

}  // namespace engine
