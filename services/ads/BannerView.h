#pragma once

#include <string>

#include "services/ads/AdTypes.h"

namespace services {

// A banner at an edge of the screen. Operations from any thread; events come on the
// network's thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    // Requests an ad for the banner; onBannerAdLoaded or onBannerAdLoadFailed follows. A
    // loaded banner is shown at once.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the banner for good; no more events.
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;
    virtual void SetEvents(BannerViewEvents events) = 0;
};

}  // namespace services
