#include "game/ui/MuteButton.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"

namespace game {

void MuteButton::Awake() {
    ApplySavedSoundMute();
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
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
    if (engine::Text* text = label.Get()) text->text = engine::Audio::IsMuted() ? offText : onText;
}

void MuteButton::Reflect(engine::TypeBuilder<MuteButton>& type) {
    type.Field("label", &MuteButton::label)
        .Field("onText", &MuteButton::onText)
        .Field("offText", &MuteButton::offText)
        .Property("muted", &MuteButton::IsMutedNow)
        .Operation("ToggleMuteOnClicked", &MuteButton::ToggleMuteOnClicked);
}

}  // namespace game
