#pragma once

namespace game {

// The game's sound effects. Each event of play asks for one with PlaySound; the names in the
// sound bank (content/audio/sounds.json) are SoundName's.
enum class GameSound {
    GateGain,     // a gate that leaves the crowd larger (or as large)
    GateLoss,     // a gate that leaves it smaller
    RunnerLost,   // a runner taken by an obstacle
    Coin,         // a coin picked up
    Fight,        // a runner and an enemy cancel out
    WallBroken,   // a finish wall breaks
    SuperJump,    // the crowd reaches the super jump pad
    CardGradeUp,  // the target card goes up a grade
    Win,          // the completion panel opens
    Lose,         // the died panel opens
};

// The sound bank's name of `sound`.
const char* SoundName(GameSound sound);
// Asks for `sound`. Effects that come in swarms (runners lost, coins, fights) sound at most
// once per 50 ms of real time, so a crowd of hundreds does not turn into noise.
void PlaySound(GameSound sound);

// The player's mute choice, kept in the save store under "soundMuted".
bool LoadSoundMuted();
// Applies the saved mute choice to the sound (at start-up and when a scene loads).
void ApplySavedSoundMute();
// Mutes or unmutes and saves the choice.
void SetSoundMuted(bool muted);

}  // namespace game
