#pragma once

#include "game/core/SingletonPersistent.h"

namespace game {

// The ad manager: one instance for the whole run. The interstitial request path is here;
// the ad network that loads ads into it joins with the services layer, so until then no
// interstitial is ever held and a request is refused with an error in the log.
class ADMob : public SingletonPersistent<ADMob> {
public:
    // Shows the loaded interstitial; without one, logs "Interstitial ad is not ready yet."
    // and does nothing else. Does not check the pacing gate itself.
    void ShowInterstitialAd();
    // The pacing gate: true when enough game time has passed since the last interstitial.
    // Nothing opens it until the ad service exists, so it reads false.
    bool FlagInterstitial() const { return flagInterstitial_; }

    static void Reflect(engine::TypeBuilder<ADMob>& type);

private:
    bool interstitialLoaded_ = false;
    bool flagInterstitial_ = false;
};

}  // namespace game
