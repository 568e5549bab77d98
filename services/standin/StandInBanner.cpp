/*
 * Passes load requests to the network and keeps the flags that together decide whether the banner
 * is on screen.
 */
#include "services/standin/StandInBanner.h"

#include "services/standin/StandInAdNetwork.h"

namespace services {

StandInBanner::StandInBanner(StandInAdNetwork& network, std::string unitId)
    : network_(network), unitId_(std::move(unitId)) {}

void StandInBanner::LoadAd(const AdRequest& request) {
    (void)request;
    // The banner must already be owned by a shared_ptr, or shared_from_this throws.
    network_.LoadBanner(shared_from_this());
}

void StandInBanner::Show() {
    std::lock_guard lock(mutex_);
    hidden_ = false;
}

void StandInBanner::Hide() {
    std::lock_guard lock(mutex_);
    hidden_ = true;
}

std::string StandInBanner::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    return responseInfo_;
}

void StandInBanner::SetLoaded(std::string responseInfo) {
    std::lock_guard lock(mutex_);
    // hidden_ is left alone, so a banner hidden before its load finishes stays off screen until
    // Show.
    loaded_ = true;
    responseInfo_ = std::move(responseInfo);
}

bool StandInBanner::IsShowing() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !hidden_ && !destroyed_;
}

}  // namespace services
