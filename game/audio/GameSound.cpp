/*
 * Turns the game's sound events into requests to the engine's audio by bank name, and keeps the
 * player's mute choice in step with the save store. PlaySound does not look at the mute itself,
 * because muting is a state of engine::Audio that the functions below set.
 */
#include "game/audio/GameSound.h"

#include "engine/audio/Audio.h"
#include "engine/save/SaveStore.h"

namespace game {

namespace {

// Renaming this key would leave a choice saved under the old name unread, and the sound would
// start unmuted.
constexpr const char* kMutedKey = "soundMuted";
constexpr float kSwarmGapSeconds = 0.05f;

// A new effect that can fire many times in one frame belongs here, since the others are played
// with a gap of 0.
bool ComesInSwarms(GameSound sound) {
    return sound == GameSound::RunnerLost || sound == GameSound::Coin || sound == GameSound::Fight;
}

}  // namespace

const char* SoundName(GameSound sound) {
    switch (sound) {
        case GameSound::GateGain: return "gate_gain";
        case GameSound::GateLoss: return "gate_loss";
        case GameSound::RunnerLost: return "runner_lost";
        case GameSound::Coin: return "coin";
        case GameSound::Fight: return "fight";
        case GameSound::WallBroken: return "wall_break";
        case GameSound::SuperJump: return "super_jump";
        case GameSound::CardGradeUp: return "card_grade_up";
        case GameSound::Win: return "win";
        case GameSound::Lose: return "lose";
    }
    // Reached only by a value that is none of the enumerators, such as one made with a cast.
    return "";
}

void PlaySound(GameSound sound) {
    engine::Audio::Play(SoundName(sound), ComesInSwarms(sound) ? kSwarmGapSeconds : 0.0f);
}

// A closed store and a choice that was never saved both read as not muted.
bool LoadSoundMuted() {
    if (!engine::SaveStore::IsOpen()) return false;
    return engine::SaveStore::LoadBool(kMutedKey).value_or(false);
}

void ApplySavedSoundMute() { engine::Audio::SetMuted(LoadSoundMuted()); }

// The mute takes effect even when the store is closed, but then it is not saved.
void SetSoundMuted(bool muted) {
    engine::Audio::SetMuted(muted);
    if (engine::SaveStore::IsOpen()) engine::SaveStore::SaveBool(kMutedKey, muted);
}

}  // namespace game
