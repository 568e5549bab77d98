#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GDPR;

// The privacy-options and reset-consent buttons of a scene's settings panel. The consent
// flow lives on the object that outlives the scene it started in, so each time the panel
// shows, these buttons are handed to the live flow: its rules then make the options button
// clickable (only while the consent SDK requires privacy options) and give both their clicks.
// Without a live flow, or with the flow switched off, both buttons stay unclickable.
class ConsentControls : public engine::Component {
public:
    engine::Ref<engine::Button> UpdateConsentButton;
    engine::Ref<engine::Button> ResetConsentButton;

    // The consent flow of the loaded scenes, or nullptr.
    static GDPR* LiveConsent();

    void OnEnable() override;
    static void Reflect(engine::TypeBuilder<ConsentControls>& type);
};

}  // namespace game
