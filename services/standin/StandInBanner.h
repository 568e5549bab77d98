#pragma once

#include <memory>
#include <string>

#include "services/ads/BannerView.h"
#include "services/standin/StandInEventSource.h"

namespace services {

class StandInAdNetwork;

// A banner view of the stand-in network: loads after the banner format's delay and, once
// loaded, shows at the bottom of the screen until hidden or destroyed.
class StandInBanner final : public BannerView,
                            public StandInEventSource<BannerViewEvents>,
                            public std::enable_shared_from_this<StandInBanner> {
public:
    StandInBanner(StandInAdNetwork& network, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override { MarkDestroyed(); }
    std::string GetResponseInfo() const override;
    void SetEvents(BannerViewEvents events) override { KeepEvents(std::move(events)); }

    const std::string& UnitId() const { return unitId_; }
    // The network's answer to a load: shown with `responseInfo`, or not.
    void SetLoaded(std::string responseInfo);
    bool IsShowing() const;

private:
    StandInAdNetwork& network_;
    const std::string unitId_;
    // Guarded by mutex_.
    std::string responseInfo_;
    bool loaded_ = false;
    bool hidden_ = false;
};

}  // namespace services
