/*
 * Runs the advertising-consent flow of the SDK and ties it to two buttons, an error popup and one
 * follow-up operation. Start wires the buttons and, when the device is online, begins the chain:
 * update the consent information, show the form if required, report the outcome, then call the
 * follow-up if ads may be requested. SDK answers arrive in callbacks that hold a Ref to the
 * component and check it before use, because the component may be gone by then. WithPopup wraps
 * the caller's completion so that errors also reach the popup.
 */
#include "game/services/GDPR.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "services/consent/ConsentSdk.h"

namespace game {
namespace {

// Turns an SDK error into the form a Completion takes. An error with an empty text still reaches
// the completion as a failure, though UpdateErrorPopup shows nothing for it.
std::optional<std::string> MessageOf(const std::optional<services::FormError>& error) {
    if (!error) return std::nullopt;
    return error->message;
}

}  // namespace

bool GDPR::CanRequestAds() const { return services::Services::Consent().CanRequestAds(); }

// With DisplayConsent off the popup keeps its scene state and no follow-up is called from here.
// Offline, the buttons are still wired but gathering is not started, and Start does not try again
// later.
void GDPR::Start() {
    if (!DisplayConsent) return;
    if (engine::GameObject* popup = ErrorPopup.Get()) popup->SetActive(false);
    WireUpdateButton();
    WireResetButton();
    // Set after both wiring calls: from here on UseConsentButtons has to add the listeners itself.
    buttonsWired_ = true;
    if (engine::InternetReachability() != engine::NetworkReachability::NotReachable) InitializeGoogleMobileAdsConsent();
}

void GDPR::WireUpdateButton() {
    engine::Button* button = UpdateConsentButton.Get();
    if (button == nullptr) return;
    // The listener keeps a Ref instead of a plain pointer, so a click after this component is gone
    // does nothing.
    button->AddListener([self = engine::Ref<GDPR>(this)] {
        if (GDPR* consent = self.Get()) consent->ShowConsentOptionsForm(nullptr);
    });
}

void GDPR::WireResetButton() {
    engine::Button* button = ResetConsentButton.Get();
    if (button == nullptr) return;
    button->AddListener([self = engine::Ref<GDPR>(this)] {
        if (GDPR* consent = self.Get()) consent->ResetConsentInformation();
    });
}

void GDPR::UseConsentButtons(engine::Ref<engine::Button> update, engine::Ref<engine::Button> reset) {
    if (!DisplayConsent) return;
    // Before the first frame the fields are enough: the first frame wires what they hold.
    if (UpdateConsentButton != update) {
        UpdateConsentButton = update;
        if (buttonsWired_) WireUpdateButton();
    }
    if (ResetConsentButton != reset) {
        ResetConsentButton = reset;
        if (buttonsWired_) WireResetButton();
    }
    // Runs even when neither button changed, so every hand-over picks up the SDK's current
    // requirement.
    UpdateConsentInfo();
}

void GDPR::InitializeGoogleMobileAdsConsent() {
    engine::Log::Info("Google Mobile Ads gathering consent.");
    GatherConsent([](const std::optional<std::string>& error) {
        if (error) {
            engine::Log::Error("Failed to gather consent: " + *error);
        } else {
            engine::Log::Info(std::string("Consent Status: ") +
                              services::ConsentStatusName(services::Services::Consent().GetConsentStatus()));
        }
    });
}

// The completion runs before the popup opens and may be empty, as when ShowConsentAgain passes
// nullptr. The popup step needs the live component; the completion does not.
GDPR::Completion GDPR::WithPopup(Completion completion) {
    return
        [self = engine::Ref<GDPR>(this), completion = std::move(completion)](const std::optional<std::string>& error) {
            if (completion) completion(error);
            if (GDPR* consent = self.Get()) consent->UpdateErrorPopup(error);
        };
}

void GDPR::GatherConsent(Completion completion) {
    engine::Log::Info("Gathering consent.");
    const services::ConsentRequestParameters parameters;  // the defaults: nothing set
    Completion effective = WithPopup(std::move(completion));
    const engine::Ref<GDPR> self(this);
    // The form is requested only inside the answer to the update, because whether it is required
    // depends on the updated information. At most one of the two effective calls runs: the one for
    // a failed update, which ends the flow without a follow-up, or the one for the form.
    services::Services::Consent().Update(
        parameters, [self, effective](const std::optional<services::FormError>& updateError) {
            GDPR* consent = self.Get();
            if (consent == nullptr) return;  // the scene ended while the SDK was asked
            consent->UpdateConsentInfo();
            if (updateError) {
                effective(updateError->message);
                return;
            }
            services::Services::Consent().LoadAndShowConsentFormIfRequired(
                [self, effective](const std::optional<services::FormError>& formError) {
                    GDPR* answered = self.Get();
                    if (answered == nullptr) return;
                    answered->UpdateConsentInfo();
                    effective(MessageOf(formError));
                    // The SDK is asked again instead of judging by formError, since a failed form
                    // does not by itself rule out ads. The completion and the popup have already
                    // run when the follow-up starts.
                    if (answered->CanRequestAds()) answered->CallSelectedFunction();
                });
        });
}

void GDPR::ShowConsentAgain() { ShowConsentOptionsForm(nullptr); }

void GDPR::ShowConsentOptionsForm(Completion completion) {
    Completion effective = WithPopup(std::move(completion));
    const engine::Ref<GDPR> self(this);
    services::Services::Consent().ShowPrivacyOptionsForm(
        [self, effective](const std::optional<services::FormError>& error) {
            GDPR* consent = self.Get();
            if (consent == nullptr) return;
            consent->UpdateConsentInfo();
            effective(MessageOf(error));
        });
}

void GDPR::ResetConsentInformation() {
    services::Services::Consent().Reset();
    UpdateConsentInfo();
}

void GDPR::UpdateConsentInfo() {
    engine::Button* button = UpdateConsentButton.Get();
    if (button == nullptr) return;
    button->interactable = services::Services::Consent().GetPrivacyOptionsRequirementStatus() ==
                           services::PrivacyOptionsRequirementStatus::Required;
}

// Success leaves a popup that is already open as it is; within this class only Start hides it. The
// text is set before the popup is activated, and the popup opens even when ErrorText is unset.
void GDPR::UpdateErrorPopup(const std::optional<std::string>& message) {
    if (!message || message->empty()) return;
    if (engine::Text* text = ErrorText.Get()) text->text = *message;
    if (engine::GameObject* popup = ErrorPopup.Get()) popup->SetActive(true);
}

void GDPR::CallSelectedFunction() {
    engine::Component* target = targetScript.Get();
    if (target == nullptr || selectedMethodName.empty()) return;
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*target);
    if (type == nullptr) return;
    const engine::OperationInfo* operation = type->FindOperation(selectedMethodName);
    // The invocation below passes no argument, so an operation that expects one is turned away
    // here.
    if (operation == nullptr || operation->argument != engine::OperationArg::Kind::None) return;
    engine::TypeRegistry::Invoke(*target, selectedMethodName, engine::OperationArg::None());
}

void GDPR::Reflect(engine::TypeBuilder<GDPR>& type) {
    // selectedMethodName is looked up among registered operation names, so renaming one of these
    // strings breaks scene content that uses it.
    type.Field("DisplayConsent", &GDPR::DisplayConsent)
        .Field("ResetConsentButton", &GDPR::ResetConsentButton)
        .Field("UpdateConsentButton", &GDPR::UpdateConsentButton)
        .Field("ErrorPopup", &GDPR::ErrorPopup)
        .Field("ErrorText", &GDPR::ErrorText)
        .Field("targetScript", &GDPR::targetScript)
        .Field("selectedMethodName", &GDPR::selectedMethodName)
        .Property("CanRequestAds", &GDPR::CanRequestAds)
        .Operation("InitializeGoogleMobileAdsConsent", &GDPR::InitializeGoogleMobileAdsConsent)
        .Operation("ShowConsentAgain", &GDPR::ShowConsentAgain)
        .Operation("ResetConsentInformation", &GDPR::ResetConsentInformation)
        .Operation("UpdateConsentInfo", &GDPR::UpdateConsentInfo)
        .Operation("CallSelectedFunction", &GDPR::CallSelectedFunction);
}

}  // namespace game
