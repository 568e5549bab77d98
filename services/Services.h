#pragma once

namespace services {

class AdNetwork;
class StandInAdNetwork;

// The outside SDKs the game talks to, one of each for the whole run. On a desktop each is
// its stand-in; a phone build would put the real SDKs behind the same interfaces.
class Services {
public:
    // The advertising SDK.
    static AdNetwork& Ads();
    // The stand-in behind Ads(), for the frame loop, the overlay and script commands.
    static StandInAdNetwork& AdStandIn();

    // Frame step (main thread): advances the stand-ins' clocks by `unscaledSeconds`, which
    // delivers the callbacks that fell due on their thread, then runs the main-thread
    // dispatcher's queued actions.
    static void FrameStep(float unscaledSeconds);
    // Back to the start-up state: stand-ins reset, the dispatcher and its queue gone (tests,
    // shutdown). Main thread.
    static void Reset();
};

}  // namespace services
