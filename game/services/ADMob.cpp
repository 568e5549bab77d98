/*
 * Loads, shows and replaces ads through the SDK and moves the SDK's callbacks onto the main
 * thread. Start queues the first loads once the SDK has initialised; each load passes the consent
 * check and is either sent or parked in heldBackLoads_, which Update empties later. A loaded ad
 * goes into its format's slot with handlers that load the next one when it closes or fails to
 * open. A failed load may go through a delayed retry back to the same load methods. Earned rewards
 * reach the game through static action slots, which must be filled before the ad is shown.
 */
#include "game/services/ADMob.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationState.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitForSeconds.h"
#include "game/core/YieldInstructionCache.h"
#include "services/Services.h"
#include "services/consent/ConsentSdk.h"
#include "services/dispatch/MainThreadDispatcher.h"

// The unit identifiers and the keyword are build settings (CMake cache variables); these
// fall-backs are the network's public test units, for a build made without CMake's help.
#ifndef CHIBI_AD_UNIT_BANNER
#define CHIBI_AD_UNIT_BANNER "ca-app-pub-3940256099942544/6300978111"
// Only the banner macro is tested above, so a build that defines it must also define the other
// unit identifiers, the keyword and the test flag.
#define CHIBI_AD_UNIT_REWARDED "ca-app-pub-3940256099942544/5224354917"
#define CHIBI_AD_UNIT_APP_OPEN "ca-app-pub-3940256099942544/9257395921"
#define CHIBI_AD_UNIT_INTERSTITIAL "ca-app-pub-3940256099942544/1033173712"
#define CHIBI_AD_UNIT_REWARDED_INTERSTITIAL "ca-app-pub-3940256099942544/5354046379"
#define CHIBI_AD_KEYWORD "casual-runner"
#define CHIBI_AD_IS_TEST 1
#endif

namespace game {
namespace {

using services::AdFormat;

constexpr float kPacingSeconds = 30.0f;
constexpr int kMostRetries = 3;

// The words the log lines use for each full-screen format: as a sentence starts, and
// inside the load-failure line.
struct FormatWords {
    const char* title;  // "Interstitial ad"
    const char* lower;  // "interstitial ad"
    const char* what;   // "the interstitial ad"
};

FormatWords WordsFor(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return {"Interstitial ad", "interstitial ad", "the interstitial ad"};
        case AdFormat::Rewarded: return {"Rewarded ad", "Rewarded ad", "the rewarded ad"};
        case AdFormat::RewardedInterstitial:
            return {"Rewarded interstitial ad", "rewarded interstitial ad", "the rewarded interstitial ad"};
        case AdFormat::AppOpen: return {"App open ad", "app open ad", "the app open ad"};
        case AdFormat::Banner: break;
    }
    return {"Banner view", "Banner view", "banner ad"};
}

// Links a format to its retry counter. The rewarded interstitial gives nullopt, so OnLoaded
// neither schedules a retry for it nor resets a count.
std::optional<ADMob::AdType> RetriedAs(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return ADMob::AdType::Interstitial;
        case AdFormat::Rewarded: return ADMob::AdType::Rewarded;
        case AdFormat::AppOpen: return ADMob::AdType::AppOpen;
        default: return std::nullopt;
    }
}

// OnLoaded also counts a missing ad without an error as a failure; the text is then empty.
std::string ErrorText(const std::optional<services::AdError>& error) {
    return error ? error->ToString() : std::string();
}

}  // namespace

ADMob::ADMob()
    : isTestAD(CHIBI_AD_IS_TEST != 0),
      _bannerAdTestUnitId("ca-app-pub-3940256099942544/6300978111"),
      _rewardedAdTestUnitId("ca-app-pub-3940256099942544/5224354917"),
      _appOpenadTestUnitId("ca-app-pub-3940256099942544/9257395921"),
      _interstitialAdTestUnitId("ca-app-pub-3940256099942544/1033173712"),
      _rewardedInterstitialadTestUnitId("ca-app-pub-3940256099942544/5354046379"),
      _bannerAdUnitId(CHIBI_AD_UNIT_BANNER),
      _appOpenadUnitId(CHIBI_AD_UNIT_APP_OPEN),
      _interstitialAdUnitId(CHIBI_AD_UNIT_INTERSTITIAL),
      _rewardedAdUnitId(CHIBI_AD_UNIT_REWARDED),
      _rewardedInterstitialadUnitId(CHIBI_AD_UNIT_REWARDED_INTERSTITIAL) {}

const char* ADMob::RewardedInterstitialKeyword() { return CHIBI_AD_KEYWORD; }

// --- lifecycle ---

void ADMob::Awake() {
    SingletonPersistent<ADMob>::Awake();
    // A duplicate registers no pause listener, and OnDestroy returns early for it too, so it never
    // tries to remove one.
    if (IsDuplicate()) return;
    pauseListener_ = engine::ApplicationState::AddPauseListener([self = engine::Ref<ADMob>(this)](bool paused) {
        if (ADMob* ads = self.Get()) ads->OnApplicationPause(paused);
    });
}

void ADMob::Start() {
    engine::StartRoutine(*this, PaceInterstitials());
    services::MainThreadDispatcher::Instance();  // exists before the first SDK callback
    // The first loads wait for the SDK's initialisation callback. The rewarded interstitial is not
    // among them: its first load needs its own call to LoadRewardedInterstitialAd, and after that
    // its event handlers reload it.
    services::Services::Ads().Initialize(Forwarded([](ADMob& ads) {
        ads.LoadBannerAd();
        ads.LoadAppOpenAd();
        ads.LoadInterstitialAd();
        ads.LoadRewardedAd();
    }));
}

void ADMob::Update() {
    // The cheap test comes first, so this line asks the consent SDK only while loads are waiting.
    if (!heldBackLoads_.empty() && AdsMayBeRequested()) LoadHeldBack();
}

engine::Routine ADMob::PaceInterstitials() {
    // After every Update of the frame, so a time scale changed during the frame's updates
    // (going offline or coming back) already counts for this frame's step.
    while (true) {
        co_await engine::NextFrame{};
        if (flagInterstitial) continue;
        elapsedTime += engine::Time::DeltaTime();
        // From 29.99 s, a frame of 0.02 s gives 30.01 and opens the gate. The overshoot is not
        // carried over, because ResetPacingGate starts again from 0.
        if (elapsedTime >= kPacingSeconds) flagInterstitial = true;
    }
}

void ADMob::OnDestroy() {
    if (IsDuplicate()) return;
    engine::ApplicationState::RemovePauseListener(pauseListener_);
    for (AdPointer* ad : {&_interstitialAd, &_rewardedAd, &_rewardedInterstitialAd, &_appOpenAd}) {
        // Resetting the pointer only gives up this manager's share of the ad, so Destroy is called
        // first to end the ad itself.
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void ADMob::OnApplicationPause(bool paused) {
    if (paused) {
        engine::Log::Info("____________BackGround____________");
        return;
    }
    if (isNewStart) return;
    // A resume with one of these flags set is taken as the return from the game's own ad or form,
    // not from another app. It uses up all four flags and shows nothing, so a later resume can
    // show an app-open ad again.
    if (isRewardedInterstitialAdShowing || isRewardAdShowing || isInterstitialAdShowing || isGDPRShowing) {
        isRewardedInterstitialAdShowing = isRewardAdShowing = isInterstitialAdShowing = isGDPRShowing = false;
        return;
    }
    engine::Log::Info("____________ForeGround____________");
    ShowAppOpenAd();
}

// --- main-thread forwarding ---

engine::Ref<ADMob> ADMob::Self() const { return engine::Ref<ADMob>(const_cast<ADMob*>(this)); }

// Static, with the handle passed by value, so a callback that outlives the manager can call it
// without touching the object.
void ADMob::Post(engine::Ref<ADMob> self, std::function<void(ADMob&)> step) {
    services::MainThreadDispatcher::Instance().Enqueue([self, step = std::move(step)] {
        if (ADMob* ads = self.Get()) step(*ads);
    });
}

void ADMob::OnMainThread(std::function<void(ADMob&)> step) const { Post(Self(), std::move(step)); }

std::function<void()> ADMob::Forwarded(std::function<void(ADMob&)> step) const {
    // Built on the main thread; the SDK's thread only copies the handle, which is followed
    // inside the dispatched action.
    return [self = Self(), step = std::move(step)] { Post(self, step); };
}

// --- full-screen formats ---

void ADMob::LoadInterstitialAd() { LoadFullScreen(AdFormat::Interstitial); }
void ADMob::LoadRewardedAd() { LoadFullScreen(AdFormat::Rewarded); }
void ADMob::LoadAppOpenAd() { LoadFullScreen(AdFormat::AppOpen); }
// Skips the dispatcher queue, unlike the three loads above, so it belongs on the main thread:
// LoadStep changes the ad slot and heldBackLoads_ without a lock.
void ADMob::LoadRewardedInterstitialAd() { LoadStep(AdFormat::RewardedInterstitial); }

void ADMob::LoadFullScreen(AdFormat format) {
    OnMainThread([format](ADMob& ads) { ads.LoadStep(format); });
}

void ADMob::LoadStep(AdFormat format) {
    // Checked before the old ad is destroyed, so a load that is held back leaves the ad already in
    // the slot alone.
    if (!MayLoadNow(format)) return;
    AdPointer& held = HeldAd(format);
    // The slot is emptied before the request goes out. Until OnLoaded fills it again, the show
    // methods find no ad for this format.
    if (held) {
        held->Destroy();
        held.reset();
    }
    engine::Log::Info(std::string("Loading ") + WordsFor(format).what + ".");
    services::AdRequest request;
    if (format == AdFormat::RewardedInterstitial) request.keywords.insert(RewardedInterstitialKeyword());
    services::Services::Ads().LoadAd(
        format, UnitIdFor(format), request,
        [self = Self(), format](const AdPointer& ad, const std::optional<services::AdError>& error) {
            // The action copies ad and error, because the references may not outlive the SDK's
            // call. The shared pointer keeps the ad alive until the dispatcher runs.
            services::MainThreadDispatcher::Instance().Enqueue([self, format, ad, error] {
                if (ADMob* ads = self.Get()) {
                    ads->OnLoaded(format, ad, error);
                } else if (ad) {
                    ad->Destroy();  // the manager is gone: nobody will show it
                }
            });
        });
}

void ADMob::OnLoaded(AdFormat format, const AdPointer& ad, const std::optional<services::AdError>& error) {
    const FormatWords words = WordsFor(format);
    // An ad that arrives together with an error counts as a failure and is not stored.
    if (!ad || error) {
        engine::Log::Error(std::string(words.lower) + " failed to load an ad with error : " + ErrorText(error));
        if (const auto type = RetriedAs(format)) RetryLoadAd(*type);
        return;
    }
    engine::Log::Info(std::string(words.title) + " loaded with response : " + ad->GetResponseInfo());
    HeldAd(format) = ad;
    SubscribeEvents(format, *ad);
    if (const auto type = RetriedAs(format)) {
        // Success sets the count back to 0, so the next failure starts again with the shortest
        // delay. The contains test avoids adding an entry for a type that has not failed.
        if (_retryCount.contains(*type)) _retryCount[*type] = 0;
    }
}

// Closing and failing to open both end in a reload, which replaces the used ad; the other events
// only write a log line. The handlers capture title and format by value, since they run long after
// this method has returned.
void ADMob::SubscribeEvents(AdFormat format, services::FullScreenAd& ad) {
    const std::string title = WordsFor(format).title;
    const auto reload = [format](ADMob& ads) {
        if (format == AdFormat::RewardedInterstitial) {
            ads.LoadRewardedInterstitialAd();
        } else {
            ads.LoadFullScreen(format);
        }
    };
    services::FullScreenAdEvents events;
    // Forwarded makes callbacks without parameters, so events that carry a value or an error copy
    // it and call Post themselves.
    events.onAdPaid = [self = Self(), title](const services::AdValue& value) {
        Post(self, [title, value](ADMob&) {
            engine::Log::Info(title + " paid {0} {1}.", static_cast<long long>(value.valueMicros), value.currencyCode);
        });
    };
    events.onAdImpressionRecorded =
        Forwarded([title](ADMob&) { engine::Log::Info(title + " recorded an impression."); });
    events.onAdClicked = Forwarded([title](ADMob&) { engine::Log::Info(title + " was clicked."); });
    events.onAdFullScreenContentOpened =
        Forwarded([title](ADMob&) { engine::Log::Info(title + " full screen content opened."); });
    events.onAdFullScreenContentClosed = Forwarded([title, format, reload](ADMob& ads) {
        engine::Log::Info(title + " full screen content closed.");
        // The rewarded interstitial's logging and reload handlers each write the line.
        if (format == AdFormat::RewardedInterstitial) engine::Log::Info(title + " full screen content closed.");
        // The closed ad is still in its slot at this point; LoadStep destroys it when the
        // replacement may be requested.
        reload(ads);
    });
    events.onAdFullScreenContentFailed = [self = Self(), title, format, reload](const services::AdError& error) {
        Post(self, [title, format, reload, error](ADMob& ads) {
            const std::string line = title + " failed to open full screen content with error : " + error.ToString();
            engine::Log::Error(line);
            if (format == AdFormat::RewardedInterstitial) engine::Log::Error(line);
            reload(ads);
        });
    };
    ad.SetEvents(std::move(events));
}

// Returns a reference so that callers can fill or empty the slot itself. Banner must not be
// passed: it has no slot here and would reach the app-open one.
ADMob::AdPointer& ADMob::HeldAd(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return _interstitialAd;
        case AdFormat::Rewarded: return _rewardedAd;
        case AdFormat::RewardedInterstitial: return _rewardedInterstitialAd;
        case AdFormat::AppOpen:
        case AdFormat::Banner: break;
    }
    return _appOpenAd;
}

// Read at each full-screen load, so a change of isTestAD counts from the next load on. A banner
// view keeps the identifier it was created with.
std::string ADMob::UnitIdFor(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return isTestAD ? _bannerAdTestUnitId : _bannerAdUnitId;
        case AdFormat::Interstitial: return isTestAD ? _interstitialAdTestUnitId : _interstitialAdUnitId;
        case AdFormat::Rewarded: return isTestAD ? _rewardedAdTestUnitId : _rewardedAdUnitId;
        case AdFormat::RewardedInterstitial:
            return isTestAD ? _rewardedInterstitialadTestUnitId : _rewardedInterstitialadUnitId;
        case AdFormat::AppOpen: break;
    }
    return isTestAD ? _appOpenadTestUnitId : _appOpenadUnitId;
}

// --- showing ---

void ADMob::ShowInterstitialAd() {
    // Consent is asked again here, since it may have changed after the ad was loaded.
    if (!_interstitialAd || !_interstitialAd->CanShowAd() || !AdsMayBeRequested()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    ResetPacingGate();
    // Set before Show, so that a pause and resume caused by the ad already find the flag and bring
    // up no app-open ad on top.
    isInterstitialAdShowing = true;
    engine::Log::Info("Showing interstitial ad.");
    _interstitialAd->Show(nullptr);
}

void ADMob::ShowRewardedAd() { ShowRewardedFormat(AdFormat::Rewarded); }
void ADMob::ShowRewardedInterstitialAd() { ShowRewardedFormat(AdFormat::RewardedInterstitial); }

void ADMob::ShowRewardedFormat(AdFormat format) {
    ResetPacingGate();
    AdPointer& ad = HeldAd(format);
    if (!ad || !ad->CanShowAd() || !AdsMayBeRequested()) return;
    (format == AdFormat::Rewarded ? isRewardAdShowing : isRewardedInterstitialAdShowing) = true;
    // The reward callback may come on the SDK's thread; Forwarded moves it to the main thread, and
    // only there is the routine started.
    ad->Show(Forwarded([format](ADMob& ads) { engine::StartRoutine(ads, ads.DeliverReward(format)); }));
}

engine::Routine ADMob::DeliverReward(AdFormat format) {
    co_await engine::NextFrame{};
    ADCompleteDelegate& slot = format == AdFormat::Rewarded ? OnRewardAdComplete : OnRewardedInterstitialAdComplete;
    // Taken out of its slot before it runs, so an action that registers the next one keeps it.
    ADCompleteDelegate action = std::move(slot);
    // A moved-from std::function is left in an unspecified state. Without this line a second
    // reward could find the slot filled and run something unintended.
    slot = nullptr;
    if (action) action();
}

void ADMob::ShowAppOpenAd() {
    if (!IsAppOpenAdLoaded()) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    // Leaves the pacing gate untouched, so the interstitial clock runs on as before.
    _appOpenAd->Show(nullptr);
}

bool ADMob::IsAppOpenAdLoaded() const { return _appOpenAd && _appOpenAd->CanShowAd() && AdsMayBeRequested(); }

// Replaces an action left over from an ad that earned no reward, so the old one does not run for
// the next ad.
void ADMob::AddMethodOnRewardAdComplete(ADCompleteDelegate newMethod) { OnRewardAdComplete = std::move(newMethod); }

void ADMob::AddMethodOnRewardedInterstitialAdComplete(ADCompleteDelegate newMethod) {
    OnRewardedInterstitialAdComplete = std::move(newMethod);
}

// Both fields must change together. If only the flag were cleared, elapsedTime would still be at
// 30 or more and the gate would open again at the clock's next step.
void ADMob::ResetPacingGate() {
    elapsedTime = 0.0f;
    flagInterstitial = false;
}

// --- consent ---

bool ADMob::AdsMayBeRequested() { return services::Services::Consent().CanRequestAds(); }

bool ADMob::MayLoadNow(AdFormat format) {
    if (AdsMayBeRequested()) return true;
    // Each format is noted once: asking for banner, rewarded and banner again while waiting leaves
    // banner, rewarded, and so one load of each.
    if (std::find(heldBackLoads_.begin(), heldBackLoads_.end(), format) == heldBackLoads_.end()) {
        engine::Log::Info(std::string("Holding back ") + WordsFor(format).what + " until ads may be requested.");
        heldBackLoads_.push_back(format);
    }
    return false;
}

void ADMob::LoadHeldBack() {
    // The list is taken out before the loop because a load step may put its format back through
    // MayLoadNow if ads are no longer allowed. Adding to the vector being walked would invalidate
    // the loop.
    const std::vector<AdFormat> formats = std::move(heldBackLoads_);
    heldBackLoads_.clear();
    for (const AdFormat format : formats) {
        // The banner needs its own step, since LoadStep works on the full-screen slots. Both steps
        // are called directly, as Update already runs on the main thread.
        if (format == AdFormat::Banner) {
            BannerLoadStep();
        } else {
            LoadStep(format);
        }
    }
}

// --- retries ---

void ADMob::RetryLoadAd(AdType type) {
    OnMainThread([type](ADMob& ads) { ads.RetryStep(type); });
}

void ADMob::RetryStep(AdType type) {
    int& count = _retryCount[type];
    // The count goes up with each scheduled retry and only a successful load resets it, so a
    // fourth failure in a row ends here.
    if (count >= kMostRetries) return;
    ++count;
    // The delay is half of 2^count plus a random share of the other half, which spreads out
    // devices that failed at the same moment. With r at 0.5, three failures in a row wait 1.5, 3
    // and 6 seconds.
    const double b = std::pow(2.0, count);
    std::mt19937 generator{std::random_device{}()};
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    const float randomPart = static_cast<float>(b * 0.5 * r);
    const float delay = static_cast<float>(b * 0.5) + randomPart;
    engine::StartRoutine(*this, RetryAfter(type, delay));
}

engine::Routine ADMob::RetryAfter(AdType type, float delay) {
    // A drawn delay is new every time: kept in the shared cache of waits, each retry of a long
    // session would add an entry for good.
    co_await engine::WaitForSeconds(delay);
    // Goes back through the normal load methods, so a retry passes the consent check again and can
    // be held back like any other load.
    switch (type) {
        case AdType::AppOpen: LoadAppOpenAd(); break;
        case AdType::Interstitial: LoadInterstitialAd(); break;
        case AdType::Rewarded: LoadRewardedAd(); break;
    }
}

int ADMob::RetryCount(AdType type) const {
    // Looks up with find because operator[] would insert an entry and is not available on a const
    // map. The result stops at 3, since RetryStep returns before counting further.
    const auto found = _retryCount.find(type);
    return found == _retryCount.end() ? 0 : found->second;
}

// --- banner ---

void ADMob::LoadBannerAd() {
    OnMainThread([](ADMob& ads) { ads.BannerLoadStep(); });
}

void ADMob::BannerLoadStep() {
    if (!MayLoadNow(AdFormat::Banner)) return;
    // The view is created by the first load that consent allows and then reused, so later loads go
    // into the same view.
    if (!_bannerView) CreateBannerView();
    const services::AdRequest request;
    engine::Log::Info("Loading banner ad.");
    _bannerView->LoadAd(request);
}

void ADMob::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    // Destroys an existing view first, so a direct call replaces the banner instead of leaving a
    // second one behind.
    if (_bannerView) DestroyBannerView();
    _bannerView = services::Services::Ads().CreateBannerView(UnitIdFor(AdFormat::Banner), services::AdSize::Banner(),
                                                             services::AdPosition::Bottom);
    // Subscribed before BannerLoadStep calls LoadAd, so the events of the first load already reach
    // the handlers.
    SubscribeBannerEvents(*_bannerView);
}

void ADMob::SubscribeBannerEvents(services::BannerView& banner) {
    // The response is read on the main thread from the view the manager holds then.
    services::BannerViewEvents events;
    events.onBannerAdLoaded = Forwarded([](ADMob& ads) {
        // DestroyBannerView may have run between the SDK's callback and this step, so the view is
        // tested again; the response is then logged as empty.
        const std::string response = ads._bannerView ? ads._bannerView->GetResponseInfo() : std::string();
        engine::Log::Info("Banner view loaded an ad with response : " + response);
    });
    // A failed banner load is not retried by this class, unlike the interstitial, rewarded and
    // app-open formats. The view stays in place for the next LoadBannerAd.
    events.onBannerAdLoadFailed = [self = Self()](const services::AdError& error) {
        Post(self, [error](ADMob&) {
            engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        });
    };
    events.onAdPaid = [self = Self()](const services::AdValue& value) {
        Post(self, [value](ADMob&) {
            engine::Log::Info("Banner view paid {0} {1}.", static_cast<long long>(value.valueMicros),
                              value.currencyCode);
        });
    };
    events.onAdImpressionRecorded = Forwarded([](ADMob&) { engine::Log::Info("Banner view recorded an impression."); });
    events.onAdClicked = Forwarded([](ADMob&) { engine::Log::Info("Banner view was clicked."); });
    events.onAdFullScreenContentOpened =
        Forwarded([](ADMob&) { engine::Log::Info("Banner view full screen content opened."); });
    events.onAdFullScreenContentClosed =
        Forwarded([](ADMob&) { engine::Log::Info("Banner view full screen content closed."); });
    banner.SetEvents(std::move(events));
}

// Afterwards ShowAd and HideAd do nothing until a new view exists; the next banner load that
// consent allows creates one.
void ADMob::DestroyBannerView() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}

void ADMob::ShowAd() {
    if (!_bannerView) return;
    engine::Log::Info("Showing banner view.");
    _bannerView->Show();
}

void ADMob::HideAd() {
    if (!_bannerView) return;
    engine::Log::Info("Hiding banner view.");
    _bannerView->Hide();
}

// --- reflection ---

void ADMob::Reflect(engine::TypeBuilder<ADMob>& type) {
    // Of the load methods only the rewarded interstitial's is registered, the one format Start
    // does not load.
    type.Field("isTestAD", &ADMob::isTestAD)
        .Field("isNewStart", &ADMob::isNewStart)
        .RuntimeField("isConnectToInternet", &ADMob::isConnectToInternet)
        .RuntimeField("isGDPRShowing", &ADMob::isGDPRShowing)
        .Property("FlagInterstitial", &ADMob::FlagInterstitial)
        .Property("ElapsedTime", &ADMob::ElapsedTime)
        .Property("AppOpenAdLoaded", &ADMob::IsAppOpenAdLoaded)
        .Property("HeldBackLoads", &ADMob::HeldBackLoadCount)
        .Operation("ShowInterstitialAd", &ADMob::ShowInterstitialAd)
        .Operation("ShowRewardedAd", &ADMob::ShowRewardedAd)
        .Operation("ShowRewardedInterstitialAd", &ADMob::ShowRewardedInterstitialAd)
        .Operation("ShowAppOpenAd", &ADMob::ShowAppOpenAd)
        .Operation("LoadRewardedInterstitialAd", &ADMob::LoadRewardedInterstitialAd)
        .Operation("ShowAd", &ADMob::ShowAd)
        .Operation("HideAd", &ADMob::HideAd);
}

}  // namespace game
