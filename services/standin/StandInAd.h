#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads/FullScreenAd.h"
#include "services/standin/StandInEventSource.h"

namespace services {

class StandInAdNetwork;

// A full-screen ad served by the stand-in network. It can be shown once; the network plays it.
class StandInAd final : public FullScreenAd,
                        public StandInEventSource<FullScreenAdEvents>,
                        public std::enable_shared_from_this<StandInAd> {
public:
    StandInAd(StandInAdNetwork& network, AdFormat format, std::string unitId, std::string responseInfo);

    AdFormat Format() const override { return format_; }
    bool CanShowAd() const override;
    void Show(std::function<void()> onUserEarnedReward) override;
    void Destroy() override { MarkDestroyed(); }
    std::string GetResponseInfo() const override { return responseInfo_; }
    void SetEvents(FullScreenAdEvents events) override { KeepEvents(std::move(events)); }

    const std::string& UnitId() const { return unitId_; }
    // Marks the ad as shown; false when it was shown or destroyed already.
    bool MarkShown();

private:
    StandInAdNetwork& network_;
    const AdFormat format_;
    const std::string unitId_;
    const std::string responseInfo_;
    bool shown_ = false;  // guarded by mutex_
};

}  // namespace services
