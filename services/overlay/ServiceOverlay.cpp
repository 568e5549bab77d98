#include "services/overlay/ServiceOverlay.h"

#include <cmath>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInReview.h"

namespace services {
namespace {

// An unset reference is skipped, and SetActive is called only on a change, so Update can call this
// repeatedly without switching an object that is already in the wanted state.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    engine::GameObject* target = object.Get();
    if (target != nullptr && target->ActiveSelf() != shown) target->SetActive(shown);
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* target = button.Get()) target->AddListener(std::move(action));
}

// The switch has no default: Banner and a value outside the enumeration both reach the final
// return.
const char* AdTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "AD";
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial: return "REWARDED AD";
        case AdFormat::AppOpen: return "WELCOME BACK AD";
        case AdFormat::Banner: break;
    }
    return "AD";
}

}  // namespace

ServiceOverlay& ServiceOverlay::Create() {
    const auto existing = engine::SceneManager::FindObjectsOfType<ServiceOverlay>(true);
    // An overlay that is already there is reused; a second copy would draw the same panels and
    // answer the same services twice.
    if (!existing.empty()) return *existing.front();
    engine::GameObject& copy = engine::Instantiate(engine::Resources::LoadTemplate("ServiceOverlay"));
    engine::SceneManager::DontDestroyOnLoad(copy);
    return *copy.GetComponent<ServiceOverlay>();
}

void ServiceOverlay::Start() {
    OnClick(adClose, [] { Services::AdStandIn().CloseEarly(); });
    OnClick(adCard, [] { Services::AdStandIn().Click(); });
    OnClick(bannerButton, [] { Services::AdStandIn().Click(); });
    OnClick(consentAccept, [] { Services::ConsentStandIn().AnswerForm(true); });
    OnClick(consentDecline, [] { Services::ConsentStandIn().AnswerForm(false); });
    for (size_t i = 0; i < reviewStars.size(); ++i) {
        // The index counts from zero and the rating from one, so the first button answers 1 and
        // the fifth 5. The number is captured by value because the loop is long over when a button
        // is pressed.
        OnClick(reviewStars[i], [stars = static_cast<int>(i) + 1] { Services::ReviewStandIn().AnswerPrompt(stars); });
    }
    // Zero means no rating; the star buttons start at 1, so the two answers cannot be confused.
    OnClick(reviewNotNow, [] { Services::ReviewStandIn().AnswerPrompt(0); });
    // Sets the panels to the current state at once instead of leaving the template's state until
    // the next Update.
    Update();
}

void ServiceOverlay::Update() {
    ShowAd();
    SetShown(bannerPanel, Services::AdStandIn().BannerShowing());
    ShowConsent();
    SetShown(reviewPanel, Services::ReviewStandIn().PromptShowing());
}

void ServiceOverlay::ShowAd() {
    // One snapshot serves the whole method, so the title, the reward wording and the countdown
    // describe the same ad at the same moment.
    const std::optional<PresentedAd> presented = Services::AdStandIn().Presented();
    SetShown(adPanel, presented.has_value());
    if (!presented) return;
    if (engine::Text* title = adTitle.Get()) title->text = AdTitle(presented->format);
    if (engine::Text* countdown = adCountdown.Get()) {
        // Rounds up, so 2.1 seconds left reads "3 s" and "0 s" appears only when no time is left.
        const int seconds = static_cast<int>(std::ceil(presented->secondsLeft));
        countdown->text = (presented->rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
    }
}

void ServiceOverlay::ShowConsent() {
    const ConsentForm form = Services::ConsentStandIn().ShownForm();
    SetShown(consentPanel, form != ConsentForm::None);
    if (engine::Text* title = consentTitle.Get()) {
        // Also written when no form is showing; the panel is hidden by then, so the fallback text
        // is not seen.
        title->text = form == ConsentForm::PrivacyOptions ? "Privacy options" : "Chibi Road asks\nfor your consent";
    }
}

void ServiceOverlay::Reflect(engine::TypeBuilder<ServiceOverlay>& type) {
    type.Field("adPanel", &ServiceOverlay::adPanel)
        .Field("adTitle", &ServiceOverlay::adTitle)
        .Field("adCountdown", &ServiceOverlay::adCountdown)
        .Field("adCard", &ServiceOverlay::adCard)
        .Field("adClose", &ServiceOverlay::adClose)
        .Field("bannerPanel", &ServiceOverlay::bannerPanel)
        .Field("bannerButton", &ServiceOverlay::bannerButton)
        .Field("consentPanel", &ServiceOverlay::consentPanel)
        .Field("consentTitle", &ServiceOverlay::consentTitle)
        .Field("consentAccept", &ServiceOverlay::consentAccept)
        .Field("consentDecline", &ServiceOverlay::consentDecline)
        .Field("reviewPanel", &ServiceOverlay::reviewPanel)
        .Field("reviewStars", &ServiceOverlay::reviewStars)
        .Field("reviewNotNow", &ServiceOverlay::reviewNotNow);
}

}  // namespace services
