/*
 * Keeps a caption and a picture in step with the engine's global mute flag. No copy of the flag is
 * held here: a click flips it through SetSoundMuted, and Refresh reads it back to choose the text
 * and sprite.
 */
#include "game/ui/MuteButton.h"

#include "engine/assets/Sprite.h"
#include "engine/audio/Audio.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"

namespace game {

void MuteButton::Awake() {
    // Comes first, so that the Refresh ending Awake draws the restored state.
    ApplySavedSoundMute();
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
        // The listener looks the component up on each click, so a click after it is gone does
        // nothing.
        engine::Ref<MuteButton> self(*this);
        button->AddListener([self] {
            if (MuteButton* control = self.Get()) control->ToggleMuteOnClicked();
        });
    }
    Refresh();
}

void MuteButton::ToggleMuteOnClicked() {
    SetSoundMuted(!engine::Audio::IsMuted());
    Refresh();
}

bool MuteButton::IsMutedNow() const { return engine::Audio::IsMuted(); }

void MuteButton::Refresh() {
    const bool muted = engine::Audio::IsMuted();
    if (engine::Text* text = label.Get()) text->text = muted ? offText : onText;
    if (engine::Image* picture = icon.Get()) {
        engine::Ref<engine::Sprite> shown = muted ? offSprite : onSprite;
        // With no sprite set for this state, the picture keeps its current one.
        if (shown.Get() != nullptr) picture->sprite = shown;
    }
}

void MuteButton::Reflect(engine::TypeBuilder<MuteButton>& type) {
    type.Field("label", &MuteButton::label)
        .Field("onText", &MuteButton::onText)
        .Field("offText", &MuteButton::offText)
        .Field("icon", &MuteButton::icon)
        .Field("onSprite", &MuteButton::onSprite)
        .Field("offSprite", &MuteButton::offSprite)
        .Property("muted", &MuteButton::IsMutedNow)
        .Operation("ToggleMuteOnClicked", &MuteButton::ToggleMuteOnClicked);
}

}  // namespace game
