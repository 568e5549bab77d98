/*
 * Holds the one-time state of a full-screen ad and leaves playing it to the network, which calls
 * MarkShown back from Present.
 */
#include "services/standin/StandInAd.h"

#include "services/standin/StandInAdNetwork.h"

namespace services {

StandInAd::StandInAd(StandInAdNetwork& network, AdFormat format, std::string unitId, std::string responseInfo)
    : network_(network), format_(format), unitId_(std::move(unitId)), responseInfo_(std::move(responseInfo)) {}

bool StandInAd::CanShowAd() const {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
}

void StandInAd::Show(std::function<void()> onUserEarnedReward) {
    // The ad must be owned by a shared_ptr, or shared_from_this throws.
    network_.Present(shared_from_this(), std::move(onUserEarnedReward));
}

bool StandInAd::MarkShown() {
    std::lock_guard lock(mutex_);
    // Testing and setting under one lock lets only the first of two competing calls succeed.
    if (shown_ || destroyed_) return false;
    shown_ = true;
    return true;
}

}  // namespace services
