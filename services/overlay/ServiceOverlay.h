#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace services {

// What the stand-in SDKs put on screen, over everything else: the full-screen ad card with
// its countdown and close button, the banner at the bottom, the consent and privacy options
// forms, and the store's rating prompt. Its buttons are the player's answers. Lives for the
// whole run (the app creates it from the "ServiceOverlay" template).
class ServiceOverlay : public engine::Component {
public:
    // Copies the template "ServiceOverlay" into the persistent scene and returns it; the one
    // already there when there is one.
    static ServiceOverlay& Create();

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<ServiceOverlay>& type);

    // --- the full-screen ad ---
    engine::Ref<engine::GameObject> adPanel;
    engine::Ref<engine::Text> adTitle;
    engine::Ref<engine::Text> adCountdown;
    engine::Ref<engine::Button> adCard;   // a tap on the ad itself
    engine::Ref<engine::Button> adClose;  // closes it now; a rewarded ad then pays nothing
    // --- the banner ---
    engine::Ref<engine::GameObject> bannerPanel;
    engine::Ref<engine::Button> bannerButton;
    // --- consent forms ---
    engine::Ref<engine::GameObject> consentPanel;
    engine::Ref<engine::Text> consentTitle;
    engine::Ref<engine::Button> consentAccept;
    engine::Ref<engine::Button> consentDecline;
    // --- the rating prompt ---
    engine::Ref<engine::GameObject> reviewPanel;
    std::vector<engine::Ref<engine::Button>> reviewStars;  // one to five stars
    engine::Ref<engine::Button> reviewNotNow;

private:
    void ShowAd();
    void ShowConsent();
};

}  // namespace services
