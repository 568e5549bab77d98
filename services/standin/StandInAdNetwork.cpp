/*
 * Simulates an ad network on its own clock. Loads, shows and clicks queue callbacks with a due
 * time; Tick advances the clock and passes the due ones to the callback thread. At most one
 * full-screen ad is on screen, held in presented_, and running out, WatchToEnd and CloseEarly all
 * end it through FinishPresentedLocked. Methods whose names end in Locked expect the caller to
 * hold mutex_.
 */
#include "services/standin/StandInAdNetwork.h"

#include <algorithm>

#include "services/standin/StandInAd.h"
#include "services/standin/StandInBanner.h"

namespace services {
namespace {

bool IsRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

// Starting through Reset keeps the defaults in one place.
StandInAdNetwork::StandInAdNetwork() { Reset(); }

StandInAdNetwork::~StandInAdNetwork() = default;

// --- the SDK ---

void StandInAdNetwork::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(mutex_);
    ScheduleLocked(initializeSeconds_, [callback = std::move(onComplete)] {
        if (callback) callback();
    });
}

void StandInAdNetwork::LoadAd(AdFormat format, const std::string& unitId, const AdRequest& request,
                              LoadCallback onLoaded) {
    std::lock_guard lock(mutex_);
    // Recorded before the outcome is decided, so LoadHistory includes loads that fail.
    history_.push_back({format, unitId, request});
    const AdFormatSettings& settings = settings_[format];
    // The outcome is fixed at the request and only its delivery waits for loadSeconds; changing
    // the fill rate in between does not affect this load.
    std::optional<std::string> failure = DecideLoadLocked(format);
    if (format == AdFormat::Banner) failure = "A banner is loaded through its view.";
    if (failure) {
        ScheduleLocked(settings.loadSeconds, [callback = std::move(onLoaded), text = *failure] {
            if (callback) callback(nullptr, AdError{text});
        });
        return;
    }
    auto ad = std::make_shared<StandInAd>(*this, format, unitId, NextResponseInfoLocked(format, unitId));
    // The queued callback shares ownership of the ad until it is delivered; after that the ad
    // lives only as long as the receiver keeps it.
    ScheduleLocked(settings.loadSeconds, [callback = std::move(onLoaded), ad] {
        if (callback) callback(ad, std::nullopt);
    });
}

std::shared_ptr<BannerView> StandInAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                               AdPosition position) {
    (void)size;
    (void)position;  // the stand-in always draws the standard banner at the bottom edge
    auto banner = std::make_shared<StandInBanner>(*this, unitId);
    std::lock_guard lock(mutex_);
    // Only the newest banner is tracked for clicks and visibility. The reference is weak, so the
    // caller decides how long the banner lives.
    banner_ = banner;
    return banner;
}

// --- set-up ---

AdFormatSettings& StandInAdNetwork::Settings(AdFormat format) {
    std::lock_guard lock(mutex_);
    return settings_[format];
}

void StandInAdNetwork::SetInitializeSeconds(float seconds) {
    std::lock_guard lock(mutex_);
    initializeSeconds_ = seconds;
}

void StandInAdNetwork::SetPaidValue(AdValue value) {
    std::lock_guard lock(mutex_);
    paidValue_ = std::move(value);
}

void StandInAdNetwork::FailNextLoad(AdFormat format, std::string errorText) {
    std::lock_guard lock(mutex_);
    // Failures queue per format, and each load of that format uses up one, oldest first.
    failNext_[format].push_back(std::move(errorText));
}

void StandInAdNetwork::SeedFill(uint32_t seed) {
    std::lock_guard lock(mutex_);
    fillDraws_.seed(seed);
}

void StandInAdNetwork::Reset() {
    std::lock_guard lock(mutex_);
    settings_.clear();
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                            AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
        settings_[format] = AdFormatSettings{};
    }
    // Has to follow the loop, which would otherwise overwrite it with the common default.
    settings_[AdFormat::AppOpen].showSeconds = 3.0f;
    failNext_.clear();
    initializeSeconds_ = 0.1f;
    paidValue_ = AdValue{1500, "USD"};
    fillDraws_.seed(1);
    // Due times are measured on this clock, so pending_ must be emptied along with it: an entry
    // due at 40.5 would otherwise wait another 40.5 seconds.
    clock_ = 0.0;
    nextOrder_ = 0;
    nextResponse_ = 1;
    pending_.clear();
    // The ad on screen is dropped without a closed event or a reward.
    presented_.reset();
    presentedReward_ = nullptr;
    presentedLeft_ = 0.0f;
    banner_.reset();
    history_.clear();
}

// --- the frame loop ---

void StandInAdNetwork::Tick(float seconds) {
    // Due callbacks are collected under the lock but run after it is released. A callback that
    // loads or shows an ad needs mutex_ on the other thread, and holding it here while waiting
    // would deadlock.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Negative steps count as zero, so the clock does not run backwards.
        clock_ += std::max(0.0f, seconds);
        if (presented_) {
            presentedLeft_ -= std::max(0.0f, seconds);
            // Done before the due entries are picked out, so the closed event goes out in this
            // same Tick. Running out counts as watching to the end.
            if (presentedLeft_ <= 0.0f) FinishPresentedLocked(IsRewardedFormat(presented_->Format()));
        }
        std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            // Equal due times fall back to scheduling order. An ad opened and closed between two
            // Ticks has both events due at the same moment, and opened still comes first.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // An entry due exactly now is included, so a zero-delay callback goes out on the next Tick
        // even if that Tick advances by 0 seconds.
        auto firstLater =
            std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > clock_; });
        for (auto it = pending_.begin(); it != firstLater; ++it) due.push_back(std::move(it->deliver));
        pending_.erase(pending_.begin(), firstLater);
    }
    // Whatever these callbacks schedule waits for a later Tick, even with no delay, because this
    // batch is already fixed.
    thread_.RunAndWait(std::move(due));
}

// --- the player ---

std::optional<PresentedAd> StandInAdNetwork::Presented() const {
    std::lock_guard lock(mutex_);
    if (!presented_) return std::nullopt;
    return PresentedAd{presented_->Format(), presented_->UnitId(), std::max(0.0f, presentedLeft_),
                       IsRewardedFormat(presented_->Format())};
}

void StandInAdNetwork::WatchToEnd() {
    std::lock_guard lock(mutex_);
    // Skips the remaining time; only the rewarded formats pay here.
    if (presented_) FinishPresentedLocked(IsRewardedFormat(presented_->Format()));
}

void StandInAdNetwork::CloseEarly() {
    std::lock_guard lock(mutex_);
    if (presented_) FinishPresentedLocked(false);
}

void StandInAdNetwork::Click() {
    std::lock_guard lock(mutex_);
    // A full-screen ad takes the click ahead of a banner; with neither showing, the click does
    // nothing.
    if (presented_) {
        ScheduleLocked(0.0f, [ad = presented_] {
            ad->Raise([](const FullScreenAdEvents& e) {
                if (e.onAdClicked) e.onAdClicked();
            });
        });
    } else if (auto banner = banner_.lock(); banner && banner->IsShowing()) {
        ScheduleLocked(0.0f, [banner] {
            banner->Raise([](const BannerViewEvents& e) {
                if (e.onAdClicked) e.onAdClicked();
            });
        });
    }
}

bool StandInAdNetwork::BannerShowing() const {
    std::lock_guard lock(mutex_);
    const auto banner = banner_.lock();
    return banner && banner->IsShowing();
}

std::vector<StandInAdNetwork::LoadRecord> StandInAdNetwork::LoadHistory() const {
    std::lock_guard lock(mutex_);
    return history_;
}

size_t StandInAdNetwork::PendingCallbacks() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// --- inside ---

void StandInAdNetwork::ScheduleLocked(float delay, std::function<void()> deliver) {
    // With the clock at 2.0, a delay of 0.5 is due at 2.5 and a negative delay is due at 2.0.
    pending_.push_back(Pending{clock_ + std::max(0.0f, delay), nextOrder_++, std::move(deliver)});
}

// Returns the failure text, or nothing when the load succeeds. Scripted failures come before the
// fill rate, so they work even at a rate of 1.
std::optional<std::string> StandInAdNetwork::DecideLoadLocked(AdFormat format) {
    auto& scripted = failNext_[format];
    if (!scripted.empty()) {
        std::string text = std::move(scripted.front());
        scripted.pop_front();
        return text;
    }
    const AdFormatSettings& settings = settings_[format];
    // Rates at or beyond either end are settled without a draw, which leaves the seeded sequence
    // untouched for other loads.
    if (settings.fillRate >= 1.0) return std::nullopt;
    if (settings.fillRate <= 0.0) return settings.noFillText;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies from 0 up to but not including 1: at a rate of 0.25, a draw of 0.2 fills and
    // 0.6 does not.
    if (draw(fillDraws_) < settings.fillRate) return std::nullopt;
    return settings.noFillText;
}

std::string StandInAdNetwork::NextResponseInfoLocked(AdFormat format, const std::string& unitId) {
    return std::string("{ \"adapter\": \"stand-in\", \"format\": \"") + AdFormatName(format) + "\", \"unit\": \"" +
           unitId + "\", \"response\": " + std::to_string(nextResponse_++) + " }";
}

void StandInAdNetwork::Present(const std::shared_ptr<StandInAd>& ad, std::function<void()> onReward) {
    std::lock_guard lock(mutex_);
    // A refusal reaches the ad's failure handler through the queue, not from inside Show. The
    // lambda relies on the lock taken above.
    const auto failToOpen = [this, ad](std::string text) {
        ScheduleLocked(0.0f, [ad, text] {
            ad->Raise([&text](const FullScreenAdEvents& e) {
                if (e.onAdFullScreenContentFailed) e.onAdFullScreenContentFailed(AdError{text});
            });
        });
    };
    // Checked before MarkShown, so an ad refused because another is on screen is not used up and
    // can be shown later.
    if (presented_) {
        failToOpen("Another full-screen ad is already showing.");
        return;
    }
    if (!ad->MarkShown()) {
        failToOpen("The ad has already been shown or was destroyed.");
        return;
    }
    presented_ = ad;
    // Kept for any format; FinishPresentedLocked drops it unless the reward was earned.
    presentedReward_ = std::move(onReward);
    presentedLeft_ = settings_[ad->Format()].showSeconds;
    // Copied now, so a later SetPaidValue does not change what this impression reports.
    const AdValue value = paidValue_;
    ScheduleLocked(0.0f, [ad, value] {
        ad->Raise([](const FullScreenAdEvents& e) {
            if (e.onAdFullScreenContentOpened) e.onAdFullScreenContentOpened();
        });
        ad->Raise([](const FullScreenAdEvents& e) {
            if (e.onAdImpressionRecorded) e.onAdImpressionRecorded();
        });
        ad->Raise([&value](const FullScreenAdEvents& e) {
            if (e.onAdPaid) e.onAdPaid(value);
        });
    });
}

void StandInAdNetwork::FinishPresentedLocked(bool rewarded) {
    // The screen is freed at once, so another ad can be presented before this one's closed event
    // is delivered.
    std::shared_ptr<StandInAd> ad = std::move(presented_);
    std::function<void()> reward = std::move(presentedReward_);
    presented_.reset();
    presentedReward_ = nullptr;
    ScheduleLocked(0.0f, [ad, reward = rewarded ? std::move(reward) : std::function<void()>{}] {
        // The reward comes before the closed event, so a closed handler can already tell whether
        // it was earned. Destruction is checked at delivery: an ad destroyed after finishing but
        // before the Tick pays nothing.
        if (reward && !ad->IsDestroyed()) reward();
        ad->Raise([](const FullScreenAdEvents& e) {
            if (e.onAdFullScreenContentClosed) e.onAdFullScreenContentClosed();
        });
    });
}

void StandInAdNetwork::LoadBanner(const std::shared_ptr<StandInBanner>& banner) {
    std::lock_guard lock(mutex_);
    history_.push_back({AdFormat::Banner, banner->UnitId(), {}});
    const std::optional<std::string> failure = DecideLoadLocked(AdFormat::Banner);
    // Takes a response number even when the load fails, unlike LoadAd, which numbers only
    // successful loads.
    const std::string response = NextResponseInfoLocked(AdFormat::Banner, banner->UnitId());
    const AdValue value = paidValue_;
    ScheduleLocked(settings_[AdFormat::Banner].loadSeconds, [banner, failure, response, value] {
        if (failure) {
            banner->Raise([&failure](const BannerViewEvents& e) {
                if (e.onBannerAdLoadFailed) e.onBannerAdLoadFailed(AdError{*failure});
            });
            return;
        }
        // The response is stored before the loaded handler runs, so the banner's state is already
        // up to date when the handler is called.
        banner->SetLoaded(response);
        banner->Raise([](const BannerViewEvents& e) {
            if (e.onBannerAdLoaded) e.onBannerAdLoaded();
        });
        banner->Raise([](const BannerViewEvents& e) {
            if (e.onAdImpressionRecorded) e.onAdImpressionRecorded();
        });
        banner->Raise([&value](const BannerViewEvents& e) {
            if (e.onAdPaid) e.onAdPaid(value);
        });
    });
}

}  // namespace services
