#include "game/ui/ConsentControls.h"

#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/services/GDPR.h"

namespace game {

GDPR* ConsentControls::LiveConsent() {
    // A copy that found the live flow destroys itself before its first frame, so whatever is
    // left is the live one.
    const std::vector<GDPR*> flows = engine::SceneManager::FindObjectsOfType<GDPR>();
    return flows.empty() ? nullptr : flows.front();
}

void ConsentControls::OnEnable() {
    GDPR* consent = LiveConsent();
    if (consent != nullptr && consent->DisplayConsent) {
        consent->UseConsentButtons(UpdateConsentButton, ResetConsentButton);
        return;
    }
    for (engine::Button* button : {UpdateConsentButton.Get(), ResetConsentButton.Get()}) {
        if (button != nullptr) button->interactable = false;
    }
}

void ConsentControls::Reflect(engine::TypeBuilder<ConsentControls>& type) {
    type.Field("UpdateConsentButton", &ConsentControls::UpdateConsentButton)
        .Field("ResetConsentButton", &ConsentControls::ResetConsentButton);
}

}  // namespace game
