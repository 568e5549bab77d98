/*
 * Ties one named audio loop to the enabled state of its component; an empty name plays and stops
 * nothing.
 */
#include "game/audio/MenuMusic.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void MenuMusic::OnEnable() {
    if (!loop.empty()) engine::Audio::PlayLoop(loop);
}

// Stops whatever name the field holds now, so loop must not change while the component is enabled.
void MenuMusic::OnDisable() {
    if (!loop.empty()) engine::Audio::StopLoop(loop);
}

void MenuMusic::Reflect(engine::TypeBuilder<MenuMusic>& type) { type.Field("loop", &MenuMusic::loop); }

}  // namespace game
