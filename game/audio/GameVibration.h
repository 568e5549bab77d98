#pragma once

namespace game {

// The losses the device vibrates for, where it can: each short, the crowd's death longer.
enum class GameVibration {
    GateLoss,    // a gate that leaves the crowd smaller
    RunnerLost,  // a runner taken by an obstacle
    CrowdDied,   // the died panel opens
};

// Vibrates for `kind` unless the sound is muted (the mute control silences both). Runners
// lost come in swarms: they vibrate at most once per 0.3 s of real time.
void Vibrate(GameVibration kind);

}  // namespace game
