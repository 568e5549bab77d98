/*
 * Keeps the music loop in step with the run by comparing the wanted state with the last one
 * applied.
 */
#include "game/audio/RunMusic.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/GameManager.h"

namespace game {

void RunMusic::Update() { SetPlaying(GameManager::Instance().State); }

void RunMusic::OnDisable() { SetPlaying(false); }

RunMusic::~RunMusic() { SetPlaying(false); }

void RunMusic::SetPlaying(bool playing) {
    // Update calls this every frame, so only a change reaches the audio; destruction after
    // OnDisable stops nothing twice.
    if (playing == playing_ || loop.empty()) return;
    playing_ = playing;
    if (playing) {
        engine::Audio::PlayLoop(loop);
    } else {
        engine::Audio::StopLoop(loop);
    }
}

void RunMusic::Reflect(engine::TypeBuilder<RunMusic>& type) { type.Field("loop", &RunMusic::loop); }

}  // namespace game
