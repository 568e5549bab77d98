#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Asks the consent SDK for the player's advertising-consent state on its first frame, lets
// the SDK show its form when one is required, shows the SDK's errors in a popup, and once
// ads may be requested calls one follow-up operation, named in the scene, on a target
// component. Two optional buttons reopen the privacy options form and reset the consent;
// since the flow lives on the object that outlives its scene, a later scene's controls hand
// their buttons to it (UseConsentButtons). The follow-up is found only among the target
// type's registered operations without arguments, so a name from content can never run
// anything else.
class GDPR : public engine::Component {
public:
    // Receives an error message, or nothing on success.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    // True when the consent SDK says ads may be requested.
    bool CanRequestAds() const;

    // Gathers consent, logging the outcome.
    void InitializeGoogleMobileAdsConsent();
    // Updates the consent information, then shows the form if required; calls the follow-up
    // when ads may be requested afterwards (even after a form error).
    void GatherConsent(Completion completion);
    // The privacy options form with no completion.
    void ShowConsentAgain();
    void ShowConsentOptionsForm(Completion completion);
    // Forgets the stored consent, then refreshes the options button.
    void ResetConsentInformation();
    // Makes the options button clickable exactly while the SDK requires privacy options.
    void UpdateConsentInfo();
    // Shows a non-empty message in the popup; an empty one changes nothing.
    void UpdateErrorPopup(const std::optional<std::string>& message);
    // Calls `selectedMethodName` on `targetScript`; silently nothing when either is unset or
    // the target's type has no such operation without arguments.
    void CallSelectedFunction();
    // Makes `update` and `reset` the two buttons from now on (either may be null): each gets
    // the click the first frame gives its field, once however often it is handed over, and
    // the options button's clickability is refreshed at once. Nothing when DisplayConsent is
    // false.
    void UseConsentButtons(engine::Ref<engine::Button> update, engine::Ref<engine::Button> reset);

    void Start() override;
    static void Reflect(engine::TypeBuilder<GDPR>& type);

    bool DisplayConsent = true;
    engine::Ref<engine::Button> ResetConsentButton;
    engine::Ref<engine::Button> UpdateConsentButton;
    engine::Ref<engine::GameObject> ErrorPopup;
    engine::Ref<engine::Text> ErrorText;
    engine::Ref<engine::Component> targetScript;
    std::string selectedMethodName;

private:
    // The given completion followed by the popup, both with the same text.
    Completion WithPopup(Completion completion);
    // Add the click of each button field to its button.
    void WireUpdateButton();
    void WireResetButton();

    // The first frame has run and wired the buttons that were set then.
    bool buttonsWired_ = false;
};

}  // namespace game
