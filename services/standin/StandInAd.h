#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/ads/FullScreenAd.h"

namespace services {

class StandInAdNetwork;

// A full-screen ad served by the stand-in network. It can be shown once; the network plays it.
class StandInAd final : public FullScreenAd, public std::enable_shared_from_this<StandInAd> {
public:
    StandInAd(StandInAdNetwork& network, AdFormat format, std::string unitId, std::string responseInfo);

    AdFormat Format() const override { return format_; }
    bool CanShowAd() const override;
    void Show(std::function<void()> onUserEarnedReward) override;
    void Destroy() override;
    std::string GetResponseInfo() const override { return responseInfo_; }
    void SetEvents(FullScreenAdEvents events) override;

    const std::string& UnitId() const { return unitId_; }
    // Marks the ad as shown; false when it was shown or destroyed already.
    bool MarkShown();
    bool IsDestroyed() const;
    // Calls one of the event handlers (on the network's thread); nothing once destroyed.
    void Raise(const std::function<void(const FullScreenAdEvents&)>& raise) const;

private:
    StandInAdNetwork& network_;
    const AdFormat format_;
    const std::string unitId_;
    const std::string responseInfo_;
    mutable std::mutex mutex_;
    FullScreenAdEvents events_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace services
