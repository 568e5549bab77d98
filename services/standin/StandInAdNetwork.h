#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/ads/AdNetwork.h"
#include "services/standin/CallbackThread.h"

namespace services {

class StandInAd;
class StandInBanner;

// How the stand-in network serves one format.
struct AdFormatSettings {
    // Share of loads that fill, 0..1 (1: every load fills, 0: none does).
    double fillRate = 1.0;
    // Seconds (real time) from a load request to its answer.
    float loadSeconds = 0.5f;
    // The error text of a load that does not fill.
    std::string noFillText = "No fill.";
    // Seconds a full-screen ad plays before it ends by itself (the reward comes then).
    float showSeconds = 5.0f;
};

// What the player sees of the full-screen ad on screen, if any.
struct PresentedAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float secondsLeft = 0.0f;  // real seconds until it ends by itself
    bool rewarded = false;     // watching to the end pays a reward
};

// An ad network that behaves like the real one on a desktop: ads load after a delay and
// fill by a rate or a scripted answer, every callback comes on its own thread, a shown
// full-screen ad plays as a card with a countdown (watched to the end it pays its reward,
// closed early it pays nothing) and a loaded banner sits at the bottom of the screen. Its
// clock is the real time the frame loop hands to Tick, so a headless run behaves the same
// every time. Operations from any thread; Tick and the player's actions from the main thread.
class StandInAdNetwork final : public AdNetwork {
public:
    StandInAdNetwork();
    ~StandInAdNetwork() override;

    // --- the SDK ---
    void Initialize(std::function<void()> onComplete) override;
    void LoadAd(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;

    // --- set-up (configuration file, script commands, tests) ---
    AdFormatSettings& Settings(AdFormat format);
    // Seconds from Initialize to its completion.
    void SetInitializeSeconds(float seconds);
    // The revenue reported for each impression.
    void SetPaidValue(AdValue value);
    // The next load of `format` fails with `errorText` (queued: several calls fail several loads).
    void FailNextLoad(AdFormat format, std::string errorText);
    // Restarts the fill-rate draws from `seed`.
    void SeedFill(uint32_t seed);
    // Back to the start-up state: no ads, no banner, nothing pending, default settings.
    void Reset();

    // --- the frame loop (main thread) ---
    // Advances the network's clock by `seconds` of real time and delivers, on the network's
    // thread, every callback that fell due, in the order they were due.
    void Tick(float seconds);

    // --- what the player sees and does (main thread) ---
    std::optional<PresentedAd> Presented() const;
    // The player watches the presented ad to its end: the reward (if any), then closed.
    void WatchToEnd();
    // The player closes the presented ad now; a rewarded ad pays nothing.
    void CloseEarly();
    // The player taps the presented ad (or the banner, when no ad is presented).
    void Click();
    // True while a loaded banner is shown.
    bool BannerShowing() const;
    // Loads requested so far (all formats); tests read what was asked for.
    struct LoadRecord {
        AdFormat format;
        std::string unitId;
        AdRequest request;
    };
    std::vector<LoadRecord> LoadHistory() const;
    // Callbacks not yet delivered.
    size_t PendingCallbacks() const;

private:
    friend class StandInAd;
    friend class StandInBanner;

    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> deliver;
    };
    // Queues `deliver` to run on the network's thread `delay` seconds from now. Caller holds mutex_.
    void ScheduleLocked(float delay, std::function<void()> deliver);
    // A load's answer: the error text of a scripted or drawn failure, or nothing for a fill.
    std::optional<std::string> DecideLoadLocked(AdFormat format);
    std::string NextResponseInfoLocked(AdFormat format, const std::string& unitId);
    void Present(const std::shared_ptr<StandInAd>& ad, std::function<void()> onReward);
    // Ends the presented ad; `rewarded` pays the reward first. Caller holds mutex_.
    void FinishPresentedLocked(bool rewarded);
    void LoadBanner(const std::shared_ptr<StandInBanner>& banner);

    mutable std::mutex mutex_;
    std::map<AdFormat, AdFormatSettings> settings_;
    std::map<AdFormat, std::deque<std::string>> failNext_;
    float initializeSeconds_ = 0.1f;
    AdValue paidValue_{1500, "USD"};
    std::mt19937 fillDraws_;
    double clock_ = 0.0;
    uint64_t nextOrder_ = 0;
    uint64_t nextResponse_ = 1;
    std::vector<Pending> pending_;
    std::shared_ptr<StandInAd> presented_;
    std::function<void()> presentedReward_;
    float presentedLeft_ = 0.0f;
    std::weak_ptr<StandInBanner> banner_;
    std::vector<LoadRecord> history_;
    CallbackThread thread_;
};

}  // namespace services
