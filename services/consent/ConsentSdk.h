#pragma once

#include "services/consent/ConsentTypes.h"

namespace services {

// The consent SDK as the game uses it. Main thread only; its callbacks come on the main
// thread, during a later frame.
class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;

    // Asks for the player's consent state for this device and region.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    // Shows the consent form when the SDK decides it is required; the callback follows the
    // player's answer, or comes at once when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
    // Shows the privacy options form; the callback follows its dismissal.
    virtual void ShowPrivacyOptionsForm(ConsentCallback onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    // Forgets the stored consent state.
    virtual void Reset() = 0;
};

}  // namespace services
