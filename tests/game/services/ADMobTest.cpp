/*
 * Drives the ad manager against a simulated ad network and checks what it requests, shows, logs
 * and pays out. Tests add the component to a fresh object, step frames by hand so that loads,
 * dispatcher steps and waits can run, and then read the network's load history, the captured log
 * and the manager's counters. Network settings that shape the start-up loads are made before the
 * manager's first frames, because those frames send the requests. The reward actions are static
 * and outlive a manager, so the fixture empties them between tests.
 */
#include "game/services/ADMob.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/YieldInstructionCache.h"
#include "services/standin/StandInConsent.h"
#include "tests/game/services/ServicesFixture.h"

using game::ADMob;
using services::AdFormat;

namespace {

class ADMobTest : public testing_support::ServicesTest {
protected:
    // Consent is settled here so that loads go out at once; the test about held-back loads
    // overrides it. The static actions are emptied because one left over from an earlier test
    // would otherwise run in this one.
    void SetUp() override {
        ServicesTest::SetUp();
        ConsentNotRequired();
        ADMob::OnRewardAdComplete = nullptr;
        ADMob::OnRewardedInterstitialAdComplete = nullptr;
        mainThread_ = std::this_thread::get_id();
    }
    // Test lambdas capture locals by reference, and an action whose ad was closed early stays
    // registered, so it is dropped here instead of being carried into the next test.
    void TearDown() override {
        ServicesTest::TearDown();
        ADMob::OnRewardAdComplete = nullptr;
    }
    // A manager on its own object, started and given time to load every format.
    ADMob& StartedManager() {
        ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
        // Tests rely on this wait being long enough for the four start-up loads to finish and for
        // the pacing timer to pass half a second.
        Frames(60);
        return ads;
    }
    // Shows the loaded rewarded ad and lets the player watch it to the end.
    void WatchRewarded(ADMob& ads) {
        ads.ShowRewardedAd();
        // A frame separates the two calls so that the ad is on screen by the time it is watched to
        // the end.
        Frames(1);
        Network().WatchToEnd();
    }
    // Frames are stepped on the test's own thread, which makes it the main thread that callbacks
    // are compared with.
    std::thread::id mainThread_;
};

TEST_F(ADMobTest, StartUpLoadsBannerAppOpenInterstitialAndRewardedFromTheTestUnits) {
    ADMob& ads = StartedManager();
    EXPECT_TRUE(ads.isTestAD);
    const auto history = Network().LoadHistory();
    // The loop below indexes the history by the expected entries, so a shorter history has to stop
    // the test here.
    ASSERT_EQ(history.size(), 4u);
    const std::vector<std::pair<AdFormat, std::string>> expected = {
        {AdFormat::Banner, "ca-app-pub-3940256099942544/6300978111"},
        {AdFormat::AppOpen, "ca-app-pub-3940256099942544/9257395921"},
        {AdFormat::Interstitial, "ca-app-pub-3940256099942544/1033173712"},
        {AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917"}};
    // Comparing by index makes the order of the start-up requests part of what is checked, not
    // just the set of formats.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(history[i].format, expected[i].first) << i;
        EXPECT_EQ(history[i].unitId, expected[i].second) << i;
        EXPECT_TRUE(history[i].request.keywords.empty()) << i;
    }
    // This format has a unit but no entry in the history: it is loaded only after an explicit
    // request.
    EXPECT_EQ(ads.UnitIdFor(AdFormat::RewardedInterstitial), "ca-app-pub-3940256099942544/5354046379");
    EXPECT_TRUE(ads.IsAppOpenAdLoaded());
    for (const char* line : {"Creating banner view", "Loading banner ad.", "Loading the app open ad.",
                             "Loading the interstitial ad.", "Loading the rewarded ad."}) {
        // A count of exactly one also rules out a retry or a doubled request during start-up.
        EXPECT_EQ(CountLog(line), 1) << line;
    }
    EXPECT_TRUE(LogContains("Interstitial ad loaded with response : {"));
    EXPECT_TRUE(LogContains("Banner view loaded an ad with response : {"));
    EXPECT_TRUE(Network().BannerShowing());
}

// Where consent is required and not yet given, the manager starts but requests and shows
// nothing; the loads it held back are made once each when the player consents.
TEST_F(ADMobTest, NoAdIsRequestedOrShownUntilConsentAllowsAds) {
    // This replaces the fixture's consent setting. The update follows so that the service has
    // taken in the new requirement before the manager starts and asks for its loads.
    services::Services::ConsentStandIn().SetRequired(true);
    services::Services::Consent().Update({}, nullptr);
    ADMob& ads = StartedManager();
    ads.LoadInterstitialAd();  // asked for again while held back: still one load later
    Frames(2);
    EXPECT_TRUE(Network().LoadHistory().empty());
    const std::vector<AdFormat> held = {AdFormat::Banner, AdFormat::AppOpen, AdFormat::Interstitial,
                                        AdFormat::Rewarded};
    // The list keeps the order in which formats were first asked for and holds each once: four
    // start-up loads plus the repeated interstitial request still give four entries, not five.
    EXPECT_EQ(ads.HeldBackLoads(), held);
    EXPECT_FALSE(ads.IsAppOpenAdLoaded());
    ads.ShowAppOpenAd();
    ads.ShowInterstitialAd();
    ads.ShowRewardedAd();
    // A show that was wrongly accepted would reach the screen in this frame, so the checks below
    // come after it.
    Frames(1);
    EXPECT_FALSE(Network().Presented());
    EXPECT_FALSE(Network().BannerShowing());

    // Nothing is called on the manager here. It has to notice the new consent by itself in the
    // frames that follow and then send the held loads.
    services::Services::ConsentStandIn().SetObtained();
    Frames(60);
    const auto history = Network().LoadHistory();
    ASSERT_EQ(history.size(), held.size());
    // The held loads are released in the order in which they were held.
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(history[i].format, held[i]) << i;
    EXPECT_TRUE(ads.HeldBackLoads().empty());
    EXPECT_TRUE(Network().BannerShowing());
    EXPECT_TRUE(ads.IsAppOpenAdLoaded());
    ads.ShowInterstitialAd();
    Frames(1);
    EXPECT_TRUE(Network().Presented());
}

// A player who resets the stored consent sees no more full-screen ads, loaded or not.
TEST_F(ADMobTest, LoadedAdsAreNotShownOnceConsentIsReset) {
    ADMob& ads = StartedManager();
    // The ad must be loaded before the reset; otherwise the false result afterwards could come
    // from a missing ad and not from the consent.
    ASSERT_TRUE(ads.IsAppOpenAdLoaded());
    services::Services::Consent().Reset();
    EXPECT_FALSE(ads.IsAppOpenAdLoaded());
    ads.ShowAppOpenAd();
    ads.ShowInterstitialAd();
    ads.ShowRewardedAd();
    Frames(1);
    EXPECT_FALSE(Network().Presented());
    // A loaded interstitial that consent forbids is reported with the same line as one that was
    // never loaded.
    EXPECT_EQ(CountLog("Interstitial ad is not ready yet."), 1);
}

// A reward takes two frames to be paid: the first brings it from the network to the main thread,
// the second runs the action. That is why the count is still 0 after one frame and 1 after the
// next.
TEST_F(ADMobTest, TheRewardRunsOnceOnTheMainThreadAFrameAfterItWasEarned) {
    ADMob& ads = StartedManager();
    int runs = 0;
    std::thread::id ranOn;
    ADMob::AddMethodOnRewardAdComplete([&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    WatchRewarded(ads);
    Frames(1);  // the reward reaches the main thread in this frame's dispatcher step
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread_);
    // The action is emptied once it has run, and this is what keeps a later reward from paying it
    // again.
    EXPECT_FALSE(ADMob::OnRewardAdComplete);

    // The closed ad is replaced; a second reward without a new registration pays nothing.
    Frames(60);
    // The frames before this let the replacement ad load. Without it there would be nothing to
    // watch, and the unchanged count would prove nothing.
    WatchRewarded(ads);
    // Five frames are well over the two that the first reward needed, so a late second payment
    // would be seen.
    Frames(5);
    EXPECT_EQ(runs, 1);
}

// Registering replaces the earlier action instead of adding to it, so the result is {2} and not
// {1, 2}.
TEST_F(ADMobTest, OnlyTheLastRegisteredRewardActionRuns) {
    ADMob& ads = StartedManager();
    std::vector<int> ran;
    ADMob::AddMethodOnRewardAdComplete([&] { ran.push_back(1); });
    ADMob::AddMethodOnRewardAdComplete([&] { ran.push_back(2); });
    WatchRewarded(ads);
    Frames(3);
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(ADMobTest, ClosingARewardedAdEarlyPaysNothingAndKeepsTheActionRegistered) {
    ADMob& ads = StartedManager();
    int runs = 0;
    ADMob::AddMethodOnRewardAdComplete([&] { ++runs; });
    ads.ShowRewardedAd();
    Frames(1);
    // The ad has to be on screen first, or a count of zero would only show that no ad was open.
    ASSERT_TRUE(Network().Presented());
    Network().CloseEarly();
    Frames(3);
    EXPECT_EQ(runs, 0);
    // Only a paid reward empties the action, so after an early close it is still waiting for an ad
    // that is watched to the end.
    EXPECT_TRUE(ADMob::OnRewardAdComplete);
    EXPECT_EQ(CountLog("Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(CountLog("Loading the rewarded ad."), 2);  // reloaded after closing
}

TEST_F(ADMobTest, AskingForARewardedAdWithNoneLoadedOnlyResetsTheGate) {
    // A fill rate of zero makes the rewarded loads fail, so no ad is available when one is asked
    // for.
    Network().Settings(AdFormat::Rewarded).fillRate = 0.0;
    ADMob& ads = StartedManager();
    // The timer must have moved before the call, or the zero read below would not show a reset.
    ASSERT_GT(ads.ElapsedTime(), 0.5f);
    // The number of log lines is kept to prove that the refused request is silent, unlike an
    // interstitial that is not ready.
    const size_t logged = LogLines().size();
    ads.ShowRewardedAd();
    EXPECT_EQ(ads.ElapsedTime(), 0.0f);
    EXPECT_FALSE(ads.FlagInterstitial());
    EXPECT_EQ(LogLines().size(), logged);
    EXPECT_FALSE(Network().Presented());
}

// The frame lengths are exact in binary floating point: 20 + 9.75 = 29.75, and 0.25 more gives
// exactly 30. The timer can therefore be compared with EXPECT_EQ, and the gate is seen closed just
// below the limit and open on it.
TEST_F(ADMobTest, ThePacingGateOpensAtExactlyThirtySecondsOfGameTime) {
    Network().Settings(AdFormat::Interstitial).fillRate = 0.0;
    ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
    // A frame of zero length lets the manager start without adding to its timer.
    engine::Engine::Frame(0.0f);
    engine::Engine::Frame(20.0f);
    engine::Engine::Frame(9.75f);
    EXPECT_FALSE(ads.FlagInterstitial());
    EXPECT_EQ(ads.ElapsedTime(), 29.75f);
    // With the time scale at zero a frame of 100 seconds adds nothing, which shows that the gate
    // counts scaled game time and not real time.
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::Frame(100.0f);
    EXPECT_EQ(ads.ElapsedTime(), 29.75f);
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::Frame(0.25f);
    EXPECT_TRUE(ads.FlagInterstitial());
    EXPECT_EQ(ads.ElapsedTime(), 30.0f);
    engine::Engine::Frame(5.0f);
    EXPECT_EQ(ads.ElapsedTime(), 30.0f);  // an open gate holds its timer
}

TEST_F(ADMobTest, AnInterstitialShownResetsTheGateAndIsReloadedWhenClosed) {
    ADMob& ads = StartedManager();
    ads.ShowInterstitialAd();
    // The timer is back at zero as soon as the call returns, before any frame has run.
    EXPECT_EQ(ads.ElapsedTime(), 0.0f);
    EXPECT_TRUE(LogContains("Showing interstitial ad."));
    Frames(1);
    EXPECT_TRUE(LogContains("Interstitial ad full screen content opened."));
    EXPECT_TRUE(LogContains("Interstitial ad recorded an impression."));
    EXPECT_TRUE(LogContains("Interstitial ad paid 1500 USD."));
    ads.ShowInterstitialAd();  // the shown ad cannot be shown twice
    EXPECT_TRUE(LogContains("Interstitial ad is not ready yet."));
    Network().WatchToEnd();
    // The closing line appears one frame after the ad ends, not inside the call that ends it.
    EXPECT_EQ(FramesUntilLog("Interstitial ad full screen content closed."), 1);
    Frames(2);
    // One load is from start-up and the other replaces the ad that was closed.
    EXPECT_EQ(CountLog("Loading the interstitial ad."), 2);
}

// Time between a failed load's error line and the next load of the same format.
TEST_F(ADMobTest, FourFailuresGiveThreeRetriesWithGrowingDelaysThenNoMore) {
    services::AdFormatSettings& settings = Network().Settings(AdFormat::Interstitial);
    settings.fillRate = 0.0;
    // With no loading time each failure follows its request closely, so the measured gaps are
    // almost entirely the retry delay.
    settings.loadSeconds = 0.0f;
    std::vector<float> failedAt;
    std::vector<float> loadingAt;
    // The listener stamps the two kinds of line with engine time as they are written. It holds
    // references to the local vectors, so it is removed before they go out of scope.
    const int listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
        if (line.rfind("interstitial ad failed to load an ad with error : No fill.", 0) == 0)
            failedAt.push_back(engine::Time::TimeSinceStart());
        if (line == "Loading the interstitial ad.") loadingAt.push_back(engine::Time::TimeSinceStart());
    });
    ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
    // The three waits can add up to about 2 + 4 + 8 = 14 seconds. The run goes on past that so
    // that a fourth retry would show up as a fifth load.
    Frames(60 * 40);
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(failedAt.size(), 4u);
    ASSERT_EQ(loadingAt.size(), 4u);
    const float frame = engine::Engine::kHeadlessFrameSeconds;
    const float lowest[] = {1.0f, 2.0f, 4.0f};
    for (int retry = 0; retry < 3; ++retry) {
        // The load at index retry + 1 is the answer to the failure at index retry, because the
        // first load is no retry.
        const float delay = loadingAt[retry + 1] - failedAt[retry];
        EXPECT_GE(delay, lowest[retry] - 0.001f) << retry;
        // Each delay lies between its lower bound and twice that bound: the second retry, for
        // example, waits from 2 up to 4 seconds. The 0.001 covers rounding in the subtraction, and
        // three frames are allowed for the steps between the wait's end and the log line.
        EXPECT_LT(delay, 2 * lowest[retry] + 3 * frame) << retry;
    }
    // The counter counts retries, not failures, so it stays at 3 after the fourth failure.
    EXPECT_EQ(ads.RetryCount(ADMob::AdType::Interstitial), 3);
}

TEST_F(ADMobTest, RetriesLeaveNothingInTheCacheOfWaits) {
    Network().Settings(AdFormat::Interstitial).fillRate = 0.0;
    Network().Settings(AdFormat::Interstitial).loadSeconds = 0.0f;
    // The cache is shared by the whole program and may already hold waits, so only its growth is
    // compared. Retry delays vary from one to the next, and caching them would add entries that
    // are hardly ever used again.
    const size_t cachedBefore = game::YieldInstructionCache::CachedCount();
    ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
    Frames(60 * 40);
    // This proves that the retries took place; without them an unchanged cache would mean nothing.
    ASSERT_EQ(ads.RetryCount(ADMob::AdType::Interstitial), 3);
    EXPECT_EQ(game::YieldInstructionCache::CachedCount(), cachedBefore) << "each retry's drawn delay was kept";
}

TEST_F(ADMobTest, ASuccessfulLoadStartsTheRetryCountAgain) {
    Network().Settings(AdFormat::AppOpen).loadSeconds = 0.0f;
    Network().FailNextLoad(AdFormat::AppOpen, "first");
    Network().FailNextLoad(AdFormat::AppOpen, "second");
    ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
    Frames(60 * 3);
    EXPECT_TRUE(LogContains("app open ad failed to load an ad with error : first"));
    // With the delays checked for interstitials, the two waits last at least 1 + 2 = 3 seconds and
    // at most about 2 + 4 = 6. This check has to come before the second wait is over, and the
    // frames below have to reach past the longest case.
    EXPECT_EQ(ads.RetryCount(ADMob::AdType::AppOpen), 2);
    Frames(60 * 5);
    EXPECT_TRUE(ads.IsAppOpenAdLoaded());
    EXPECT_EQ(ads.RetryCount(ADMob::AdType::AppOpen), 0);
}

TEST_F(ADMobTest, APendingRetryWaitsInGameTime) {
    Network().Settings(AdFormat::Rewarded).loadSeconds = 0.0f;
    Network().FailNextLoad(AdFormat::Rewarded, "offline");
    engine::GameObject::Create("Ads").AddComponent<ADMob>();
    // Stepping stops at the failure itself, so the retry is still pending when time is frozen on
    // the next line.
    ASSERT_GE(FramesUntilLog("Rewarded ad failed to load an ad with error : offline"), 0);
    engine::Time::SetTimeScale(0.0f);
    Frames(60 * 10);
    EXPECT_EQ(CountLog("Loading the rewarded ad."), 1);
    engine::Time::SetTimeScale(1.0f);
    // The first retry waits less than 2 seconds of game time; the two extra frames leave room for
    // the request to be made.
    Frames(60 * 2 + 2);
    EXPECT_EQ(CountLog("Loading the rewarded ad."), 2);
}

TEST_F(ADMobTest, ComingBackToTheForegroundFollowsTheShowingFlags) {
    ADMob& ads = StartedManager();
    // While this flag is set, coming back to the app shows no ad at all, so it is cleared before
    // the other flags can be observed.
    ads.isNewStart = false;
    ads.ShowRewardedAd();
    Frames(1);
    Network().CloseEarly();
    Frames(30);
    engine::ApplicationState::SetPaused(true);
    EXPECT_TRUE(LogContains("____________BackGround____________"));
    engine::ApplicationState::SetPaused(false);
    // Showing the rewarded ad leaves a mark that the first return uses up. Only the second return
    // is treated as the player coming back and brings the app-open ad.
    EXPECT_FALSE(LogContains("____________ForeGround____________"));  // swallowed once
    EXPECT_FALSE(LogContains("Showing app open ad."));
    engine::ApplicationState::SetPaused(true);
    engine::ApplicationState::SetPaused(false);
    EXPECT_TRUE(LogContains("____________ForeGround____________"));
    EXPECT_TRUE(LogContains("Showing app open ad."));
    Frames(1);
    Network().WatchToEnd();
    Frames(1);
    engine::ApplicationState::SetPaused(true);
    engine::ApplicationState::SetPaused(false);  // the app-open ad was just shown: none loaded yet
    // This return is not swallowed as the one after the rewarded ad was: the manager tries to show
    // an ad and finds none loaded.
    EXPECT_TRUE(LogContains("App open ad is not ready yet."));
}

TEST_F(ADMobTest, WhileNewStartNoReturnShowsAnAppOpenAd) {
    StartedManager();
    // One return could be swallowed for another reason, as after a full-screen ad, so several are
    // made.
    for (int i = 0; i < 3; ++i) {
        engine::ApplicationState::SetPaused(true);
        engine::ApplicationState::SetPaused(false);
    }
    EXPECT_FALSE(LogContains("____________ForeGround____________"));
    EXPECT_FALSE(LogContains("Showing app open ad."));
}

TEST_F(ADMobTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsAds) {
    ADMob& first = StartedManager();
    engine::GameObject& later = engine::GameObject::Create("Later");
    later.AddComponent<ADMob>();
    Frames(60);
    EXPECT_EQ(ADMob::Instance(), &first);
    // The whole object goes, not just the component. It is looked up by path because the reference
    // to it is no longer valid.
    EXPECT_EQ(engine::SceneManager::FindByPath("/Later"), nullptr);
    EXPECT_TRUE(first.IsAppOpenAdLoaded());
    EXPECT_EQ(Network().LoadHistory().size(), 4u);  // the copy started nothing
}

TEST_F(ADMobTest, TheRewardedInterstitialLoadsWithItsKeywordAndLogsItsClosingTwice) {
    ADMob& ads = StartedManager();
    ads.LoadRewardedInterstitialAd();
    // The line is already there before any frame has run.
    EXPECT_TRUE(LogContains("Loading the rewarded interstitial ad."));  // at once, no dispatcher
    Frames(60);
    const auto history = Network().LoadHistory();
    ASSERT_EQ(history.back().format, AdFormat::RewardedInterstitial);
    EXPECT_EQ(history.back().request.keywords.count(ADMob::RewardedInterstitialKeyword()), 1u);
    int runs = 0;
    ADMob::AddMethodOnRewardedInterstitialAdComplete([&] { ++runs; });
    ads.ShowRewardedInterstitialAd();
    Frames(1);
    Network().WatchToEnd();
    Frames(3);
    EXPECT_EQ(runs, 1);
    // One showing writes this line twice, and the count fixes that behaviour.
    EXPECT_EQ(CountLog("Rewarded interstitial ad full screen content closed."), 2);
}

// Run under ThreadSanitizer by the test script: SDK callbacks arrive on the network's
// thread while the main thread reads and writes the manager's fields every frame.
TEST_F(ADMobTest, CallbacksFromTheNetworkThreadNeverTouchTheManagerOffTheMainThread) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner}) {
        Network().Settings(format).loadSeconds = 0.0f;
        // Half of the loads fail on average, so successes, failures and retries all occur while
        // the main thread is busy. The short show time lets ads end by themselves within the run.
        Network().Settings(format).fillRate = 0.5;
        Network().Settings(format).showSeconds = 0.05f;
    }
    Network().Settings(AdFormat::Rewarded).fillRate = 1.0;  // so rewards are certain to come
    ADMob& ads = engine::GameObject::Create("Ads").AddComponent<ADMob>();
    ads.isNewStart = false;
    int rewards = 0;
    for (int round = 0; round < 200; ++round) {
        // A paid reward empties the action, so it is registered again in each round to keep
        // rewards countable.
        ADMob::AddMethodOnRewardAdComplete([&] { ++rewards; });
        ads.ShowRewardedAd();
        ads.ShowInterstitialAd();
        // Even rounds pause the app and odd rounds resume it, which mixes returns to the
        // foreground with the network's callbacks.
        engine::ApplicationState::SetPaused(round % 2 == 0);
        Frames(4);
    }
    // How many ads come through depends on chance and thread timing, so the checks only make sure
    // that both paths were really taken.
    EXPECT_GT(rewards, 0);
    EXPECT_GT(CountLog("Showing interstitial ad."), 0);
}

}  // namespace
