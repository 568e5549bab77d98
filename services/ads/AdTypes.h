#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace services {

// The ad formats the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// The format's name as configuration files and script commands write it ("interstitial",
// "rewarded", "rewarded-interstitial", "app-open", "banner").
const char* AdFormatName(AdFormat format);
// The format named `name` (as AdFormatName writes it), or nothing.
std::optional<AdFormat> ParseAdFormat(const std::string& name);

// A failure the network reports: a load that found no ad, an ad that could not open.
struct AdError {
    std::string message;
    // The text form used in logs.
    const std::string& ToString() const { return message; }
};

// Revenue of one impression: micros of the currency (1,000,000 = one unit).
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

// What an ad request asks for; empty by default.
struct AdRequest {
    std::set<std::string> keywords;
};

// The events of a loaded full-screen ad. The network calls them on its own thread.
struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

// The events of a banner view. The network calls them on its own thread.
struct BannerViewEvents {
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
};

// Where a banner sits and how big it is.
enum class AdPosition { Top, Bottom };
struct AdSize {
    int width = 320;  // density-independent pixels
    int height = 50;
    // The network's standard banner.
    static AdSize Banner() { return {}; }
};

}  // namespace services
