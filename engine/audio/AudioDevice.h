#pragma once

#include <string>

namespace engine {

class Mixer;

// The sound card, through SDL's audio: mono float samples pulled from a Mixer on SDL's audio
// thread. Only the window mode opens it; headless runs and tests never do.
class AudioDevice {
public:
    // Opens the default output at `sampleRate`. False, with `error` saying why, when the
    // machine has no usable device.
    static bool Open(Mixer& mixer, int sampleRate, std::string& error);
    static void Close();
    static bool IsOpen();
    // Keeps the audio thread out of the mixer while the game changes it; nothing when closed.
    static void Lock();
    static void Unlock();
};

}  // namespace engine
