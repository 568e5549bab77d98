#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonPersistent.h"
#include "services/ads/AdNetwork.h"

namespace game {

// The one place the game talks to the advertising SDK. It starts the SDK on its first
// frame, keeps one loaded ad ready for each full-screen format, reloads a format after
// each showing, retries failed loads of the interstitial, rewarded and app-open formats
// with a growing random delay (three times at most), keeps a banner at the bottom of the
// screen, paces interstitials with a 30-second game-time gate, hands rewards to the game
// on the main thread a frame after they are earned, and shows an app-open ad when the
// player comes back from another app. Every SDK callback is forwarded to the main thread
// before it touches a field. Failures are only logged; the player never sees one.
// While the consent SDK says ads may not be requested (the player has not answered a
// required consent form yet), no ad is requested or shown: the loads asked for meanwhile
// are held back and made, once each, on the first frame the consent SDK allows ads.
class ADMob : public SingletonPersistent<ADMob> {
public:
    // The formats that are retried after a failed load.
    enum class AdType { Rewarded = 0, Interstitial = 1, AppOpen = 2 };
    // A reward action: registered right before showing a rewarded ad, run once if earned.
    using ADCompleteDelegate = std::function<void()>;

    // Unit identifiers and isTestAD come from the build settings.
    ADMob();

    // The pending reward action of each rewarded format (empty when none is registered).
    static inline ADCompleteDelegate OnRewardAdComplete;
    static inline ADCompleteDelegate OnRewardedInterstitialAdComplete;

    // --- showing ---
    // Shows the loaded interstitial and resets the pacing gate; without a showable one, logs
    // "Interstitial ad is not ready yet.". Does not check the gate itself.
    void ShowInterstitialAd();
    // Resets the pacing gate, then shows the loaded rewarded ad; without one, does nothing
    // more (silently) and the registered action stays registered.
    void ShowRewardedAd();
    // As ShowRewardedAd for the rewarded interstitial.
    void ShowRewardedInterstitialAd();
    // Shows the loaded app-open ad; without one logs "App open ad is not ready yet.".
    void ShowAppOpenAd();
    // True when an app-open ad is loaded, the SDK says it can be shown and ads may be
    // requested.
    bool IsAppOpenAdLoaded() const;
    // Makes `newMethod` the single pending reward action of the rewarded format.
    static void AddMethodOnRewardAdComplete(ADCompleteDelegate newMethod);
    // The same for the rewarded interstitial.
    static void AddMethodOnRewardedInterstitialAdComplete(ADCompleteDelegate newMethod);

    // --- the pacing gate ---
    // True once 30 s of game time have passed since the last reset.
    bool FlagInterstitial() const { return flagInterstitial; }
    // Game seconds since the last reset; stands still while the gate is open.
    float ElapsedTime() const { return elapsedTime; }

    // --- loading (each queues its load step on the main-thread dispatcher) ---
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadAppOpenAd();
    // Loads at once, on the calling thread; a failure is only logged.
    void LoadRewardedInterstitialAd();
    // Retries a failed load of `type` after 1-2 s, 2-4 s, 4-8 s of game time; after three
    // retries in a row nothing more until a load succeeds.
    void RetryLoadAd(AdType type);

    // --- banner ---
    void LoadBannerAd();
    void CreateBannerView();
    void DestroyBannerView();
    void ShowAd();
    void HideAd();

    // The unit identifier `format` loads from: its test unit when isTestAD, else its
    // production unit.
    std::string UnitIdFor(services::AdFormat format) const;
    // Consecutive failed loads of `type` (0 when it never failed).
    int RetryCount(AdType type) const;
    // The targeting keyword of the rewarded interstitial's requests.
    static const char* RewardedInterstitialKeyword();
    // The consent SDK allows ads to be requested (and shown).
    static bool AdsMayBeRequested();
    // The formats whose loads wait for consent, in the order they were asked for.
    const std::vector<services::AdFormat>& HeldBackLoads() const { return heldBackLoads_; }
    int HeldBackLoadCount() const { return static_cast<int>(heldBackLoads_.size()); }

    void Awake() override;
    void Start() override;
    // Makes the held-back loads once the consent SDK allows ads.
    void Update() override;
    void OnDestroy() override;
    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    static void Reflect(engine::TypeBuilder<ADMob>& type);

    // Every format uses its test unit when true; the build decides the default (true
    // unless a release build was given production units).
    bool isTestAD;
    // No behaviour depends on it.
    bool isConnectToInternet = true;
    // While true, coming back to the foreground never shows an app-open ad.
    bool isNewStart = true;
    // Treated on resume like the three showing flags below; nothing in the game sets it.
    bool isGDPRShowing = false;

private:
    using AdPointer = std::shared_ptr<services::FullScreenAd>;
    using LoadResult = std::pair<AdPointer, std::optional<services::AdError>>;

    engine::Ref<ADMob> Self() const;
    // Runs `step` on the manager `self` on the main thread at the next dispatcher step;
    // nothing when it is gone by then. Safe from any thread.
    static void Post(engine::Ref<ADMob> self, std::function<void(ADMob&)> step);
    // Runs `step` on this manager on the main thread, at the next dispatcher step; nothing
    // when the manager is gone by then. Safe from any thread.
    void OnMainThread(std::function<void(ADMob&)> step) const;
    // A callback for the SDK's thread that forwards to `step` on the main thread.
    std::function<void()> Forwarded(std::function<void(ADMob&)> step) const;

    void LoadFullScreen(services::AdFormat format);
    void LoadStep(services::AdFormat format);
    void OnLoaded(services::AdFormat format, const AdPointer& ad, const std::optional<services::AdError>& error);
    void SubscribeEvents(services::AdFormat format, services::FullScreenAd& ad);
    AdPointer& HeldAd(services::AdFormat format);
    void ShowRewardedFormat(services::AdFormat format);
    engine::Routine DeliverReward(services::AdFormat format);
    // The pacing gate's clock: every frame, game time while the gate is closed.
    engine::Routine PaceInterstitials();
    engine::Routine RetryAfter(AdType type, float delay);
    void RetryStep(AdType type);
    void BannerLoadStep();
    void SubscribeBannerEvents(services::BannerView& banner);
    void ResetPacingGate();
    // False, after noting `format` as held back, while ads may not be requested.
    bool MayLoadNow(services::AdFormat format);
    void LoadHeldBack();

    std::string _bannerAdTestUnitId;
    std::string _rewardedAdTestUnitId;
    std::string _appOpenadTestUnitId;
    std::string _interstitialAdTestUnitId;
    std::string _rewardedInterstitialadTestUnitId;
    std::string _bannerAdUnitId;
    std::string _appOpenadUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::string _rewardedInterstitialadUnitId;

    bool flagInterstitial = false;
    float elapsedTime = 0.0f;
    AdPointer _interstitialAd;
    AdPointer _rewardedAd;
    AdPointer _rewardedInterstitialAd;
    AdPointer _appOpenAd;
    std::shared_ptr<services::BannerView> _bannerView;
    bool isRewardedInterstitialAdShowing = false;
    bool isRewardAdShowing = false;
    bool isInterstitialAdShowing = false;
    std::map<AdType, int> _retryCount;
    int pauseListener_ = 0;
    std::vector<services::AdFormat> heldBackLoads_;
};

}  // namespace game
