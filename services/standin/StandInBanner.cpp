/*
 * Keeps one banner's loaded, hidden and destroyed flags, its handlers and its response text behind
 * a single mutex. A load is handed on to the network, and the banner counts as showing once
 * SetLoaded has run, unless it is hidden or destroyed.
 */
#include "services/standin/StandInBanner.h"

#include "services/standin/StandInAdNetwork.h"

namespace services {

StandInBanner::StandInBanner(StandInAdNetwork& network, std::string unitId) : network_(network), unitId_(std::move(unitId)) {}

void StandInBanner::LoadAd(const AdRequest& request) {
    (void)request;
    // The banner must already be owned by a std::shared_ptr, otherwise shared_from_this throws.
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

void StandInBanner::Destroy() {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    events_ = {};
}

std::string StandInBanner::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    return responseInfo_;
}

void StandInBanner::SetEvents(BannerViewEvents events) {
    std::lock_guard lock(mutex_);
    if (!destroyed_) events_ = std::move(events);
}

void StandInBanner::SetLoaded(std::string responseInfo) {
    std::lock_guard lock(mutex_);
    loaded_ = true;
    responseInfo_ = std::move(responseInfo);
}

bool StandInBanner::IsShowing() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !hidden_ && !destroyed_;
}

bool StandInBanner::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

// Copies the handlers under the lock and calls out after releasing it, so a handler can call Hide
// or Destroy without deadlocking on mutex_.
void StandInBanner::Raise(const std::function<void(const BannerViewEvents&)>& raise) const {
    BannerViewEvents events;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        events = events_;
    }
    raise(events);
}

}  // namespace services
