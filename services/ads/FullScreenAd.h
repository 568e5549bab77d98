#pragma once

#include <functional>
#include <string>

#include "services/ads/AdTypes.h"

namespace services {

// A loaded interstitial, rewarded, rewarded interstitial or app-open ad. Its operations may
// be called from any thread; its events and the reward callback come on the network's thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat Format() const = 0;
    // True while the ad may be shown: loaded, not shown yet and not destroyed.
    virtual bool CanShowAd() const = 0;
    // Presents the ad over the game. For the two rewarded formats `onUserEarnedReward` is
    // called once when the player watches to the end; other formats ignore it. An ad that
    // cannot be shown reports onAdFullScreenContentFailed instead.
    virtual void Show(std::function<void()> onUserEarnedReward) = 0;
    // Releases the ad; it can no longer be shown and sends no more events.
    virtual void Destroy() = 0;
    // A text description of the response that served the ad (logs).
    virtual std::string GetResponseInfo() const = 0;
    // Replaces the event handlers (set once per loaded ad).
    virtual void SetEvents(FullScreenAdEvents events) = 0;
};

}  // namespace services
