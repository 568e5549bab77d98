#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/BannerView.h"

namespace services {

class StandInAdNetwork;

// A banner view of the stand-in network: loads after the banner format's delay and, once
// loaded, shows at the bottom of the screen until hidden or destroyed.
class StandInBanner final : public BannerView, public std::enable_shared_from_this<StandInBanner> {
public:
    StandInBanner(StandInAdNetwork& network, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    std::string GetResponseInfo() const override;
    void SetEvents(BannerViewEvents events) override;

    const std::string& UnitId() const { return unitId_; }
    // The network's answer to a load: shown with `responseInfo`, or not.
    void SetLoaded(std::string responseInfo);
    bool IsShowing() const;
    bool IsDestroyed() const;
    // Calls one of the event handlers (on the network's thread); nothing once destroyed.
    void Raise(const std::function<void(const BannerViewEvents&)>& raise) const;

private:
    StandInAdNetwork& network_;
    const std::string unitId_;
    mutable std::mutex mutex_;
    BannerViewEvents events_;
    std::string responseInfo_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

}  // namespace services
