/*
 * Plays short rumbles on one device, held with the request bookkeeping in a single function-local
 * static. Opening looks for a game controller that can rumble and falls back to a plain haptic
 * device only when there is none. Requests are throttled and counted before the device is looked
 * at, so the count also rises while nothing is open.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct HapticsState {
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
    bool subsystems = false;
    int requests = 0;
    bool vibrated = false;
    float lastVibration = 0.0f;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

SDL_GameController* OpenRumblingController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller)) return controller;
        if (controller) SDL_GameControllerClose(controller);
    }
    return nullptr;
}

SDL_Haptic* OpenRumblingHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // The checks run in order: SDL needs a successful rumble init before SDL_HapticRumblePlay
        // can be used on the device.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
        if (haptic) SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

bool Haptics::Open() {
    HapticsState& s = State();
    if (IsOpen()) return true;
    if (!s.subsystems) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
            Log::Info("No vibration: {0}", SDL_GetError());
            return false;
        }
        // Stays set even when no device is found below, so a later call scans again without a
        // second init and Close quits the subsystems once.
        s.subsystems = true;
    }
    s.controller = OpenRumblingController();
    if (!s.controller) s.haptic = OpenRumblingHaptic();
    if (!IsOpen()) {
        Log::Info("No vibration: no controller or haptic device can rumble.");
        return false;
    }
    const char* name = s.controller ? SDL_GameControllerName(s.controller) : "a haptic device";
    Log::Info("Vibration through {0}.", name ? name : "a game controller");
    return true;
}

void Haptics::Close() {
    HapticsState& s = State();
    if (s.controller) SDL_GameControllerClose(s.controller);
    if (s.haptic) SDL_HapticClose(s.haptic);
    s.controller = nullptr;
    s.haptic = nullptr;
    if (s.subsystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    s.subsystems = false;
}

bool Haptics::IsOpen() { return State().controller != nullptr || State().haptic != nullptr; }

void Haptics::Vibrate(float seconds, float strength, float minimumGapSeconds) {
    HapticsState& s = State();
    const float now = Time::UnscaledTime();
    // Without the `vibrated` test, a first request at 0.1 s with a 0.5 s gap would be dropped, as
    // lastVibration starts at 0. Dropped requests leave the time alone, so the gap runs from the
    // last accepted one.
    if (minimumGapSeconds > 0.0f && s.vibrated && now - s.lastVibration < minimumGapSeconds) return;
    s.vibrated = true;
    s.lastVibration = now;
    ++s.requests;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // durations.
    if (!IsOpen() || !(seconds > 0.0f)) return;
    const float level = std::clamp(strength, 0.0f, 1.0f);
    // Capped at two seconds: 3.0 gives 2000 ms.
    const auto ms = static_cast<uint32_t>(std::min(seconds, 2.0f) * 1000.0f);
    if (s.controller) {
        const auto motor = static_cast<uint16_t>(level * 65535.0f);
        SDL_GameControllerRumble(s.controller, motor, motor, ms);
    } else {
        SDL_HapticRumblePlay(s.haptic, level, ms);
    }
}

int Haptics::Requests() { return State().requests; }

void Haptics::Reset() {
    // lastVibration can keep its old value, since it is not read until `vibrated` is set again.
    State().requests = 0;
    State().vibrated = false;
}

}  // namespace engine
