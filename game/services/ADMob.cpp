#include "game/services/ADMob.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ADMob::ShowInterstitialAd() {
    if (!interstitialLoaded_) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    flagInterstitial_ = false;
    interstitialLoaded_ = false;
    engine::Log::Info("Showing interstitial ad.");
}

void ADMob::Reflect(engine::TypeBuilder<ADMob>& type) {
    type.Property("FlagInterstitial", &ADMob::FlagInterstitial).Operation("ShowInterstitialAd", &ADMob::ShowInterstitialAd);
}

}  // namespace game
