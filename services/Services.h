#pragma once

#include <filesystem>
#include <string>

namespace services {

class AdNetwork;
class ConsentSdk;
class PushAnalytics;
class ReviewSdk;
class StandInAdNetwork;
class StandInConsent;
class StandInPushAnalytics;
class StandInReview;

// The outside SDKs the game talks to, one of each for the whole run. On a desktop each is
// its stand-in; a phone build would put the real SDKs behind the same interfaces.
class Services {
public:
    // --- the SDKs, as the game sees them ---
    static AdNetwork& Ads();
    static ConsentSdk& Consent();
    static PushAnalytics& Push();
    static ReviewSdk& Review();

    // --- the stand-ins behind them: the frame loop, the overlays and script commands ---
    static StandInAdNetwork& AdStandIn();
    static StandInConsent& ConsentStandIn();
    static StandInPushAnalytics& PushStandIn();
    static StandInReview& ReviewStandIn();

    // The folder the stand-ins keep their files in (the save store's folder).
    static void SetDataFolder(const std::filesystem::path& folder);
    // Frame step (main thread): advances the stand-ins' clocks by `unscaledSeconds`, which
    // delivers the callbacks that fell due, then runs the main-thread dispatcher's queue.
    static void FrameStep(float unscaledSeconds);
    // Back to the start-up state: stand-ins reset, the dispatcher and its queue gone (tests,
    // shutdown). Main thread.
    static void Reset();
};

}  // namespace services
