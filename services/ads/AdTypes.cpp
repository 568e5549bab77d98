/*
 * Converts ad formats to their text names and back, with the switch in AdFormatName as the single
 * table of names.
 */
#include "services/ads/AdTypes.h"

namespace services {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded-interstitial";
        case AdFormat::AppOpen: return "app-open";
    }
    return "?";
}

// Matches exactly, so "Banner" gives nullopt. A new format has to join this list as well as the
// switch.
std::optional<AdFormat> ParseAdFormat(const std::string& name) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                            AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
        if (name == AdFormatName(format)) return format;
    }
    return std::nullopt;
}

}  // namespace services
