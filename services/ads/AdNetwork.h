#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"
#include "services/ads/BannerView.h"
#include "services/ads/FullScreenAd.h"

namespace services {

// The advertising SDK as the game uses it. Calls may come from any thread; every callback
// comes on the network's own thread, never on the caller's.
class AdNetwork {
public:
    // Receives the loaded ad, or no ad and an error.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    virtual ~AdNetwork() = default;

    // Starts the SDK; `onComplete` is called once when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Loads one full-screen ad of `format` (not Banner) for `unitId`.
    virtual void LoadAd(AdFormat format, const std::string& unitId, const AdRequest& request,
                        LoadCallback onLoaded) = 0;
    // A banner view for `unitId`, not loaded yet.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
};

}  // namespace services
