/*
 * Feeds a Mixer's output to the sound card through SDL. Open starts the device, SDL's audio thread
 * then calls FillBuffer for each block, and Close ends that. `device` is 0 while closed, which
 * makes Close, Lock and Unlock do nothing. The Mixer is held by pointer, so it must live until
 * Close.
 */
#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

SDL_AudioDeviceID device = 0;
Mixer* source = nullptr;

void SDLCALL FillBuffer(void* userData, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userData);
    // SDL gives the size in bytes: with one float channel, 4096 bytes are 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

bool AudioDevice::Open(Mixer& mixer, int sampleRate, std::string& error) {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;  // about 23 ms at 44.1 kHz: short enough for a tap to feel instant
    wanted.callback = FillBuffer;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the card wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    source = &mixer;
    // SDL opens a device paused, so without this call FillBuffer would not be asked for sound.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    source = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return device != 0; }

void AudioDevice::Lock() {
    if (device != 0) SDL_LockAudioDevice(device);
}

void AudioDevice::Unlock() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

}  // namespace engine
