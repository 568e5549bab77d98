#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The sound's on/off control on the main menu. Sits on a Button: a click mutes or unmutes
// everything and keeps the choice in the save store; the label shows the current state.
// When it is created it applies the saved choice, so a reloaded scene keeps it.
class MuteButton : public engine::Component {
public:
    // Optional: a caption whose text and a picture whose sprite show the state.
    engine::Ref<engine::Text> label;
    std::string onText = "SOUND ON";
    std::string offText = "SOUND OFF";
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Sprite> onSprite;
    engine::Ref<engine::Sprite> offSprite;

    // Mutes when the sound is on, unmutes when it is off, and saves the choice.
    void ToggleMuteOnClicked();
    bool IsMutedNow() const;
    // Writes the current state into the label and the icon.
    void Refresh();

    void Awake() override;
    static void Reflect(engine::TypeBuilder<MuteButton>& type);
};

}  // namespace game
