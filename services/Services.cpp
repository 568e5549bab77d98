#include "services/Services.h"

#include "services/dispatch/MainThreadDispatcher.h"
#include "services/standin/CallbackThread.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInPushAnalytics.h"
#include "services/standin/StandInReview.h"

namespace services {
namespace {

// The stand-ins live for the whole process: ads and managers handed out keep references
// to them, and SDK callbacks may still be in flight while the engine shuts down.
struct StandIns {
    StandInAdNetwork ads;
    StandInConsent consent;
    // Must stay declared before push, which is constructed with it; members are built in
    // declaration order.
    CallbackThread pushThread;
    StandInPushAnalytics push{pushThread};
    StandInReview review;
};

StandIns& All() {
    // The pointer is never deleted, so no destructor runs at exit.
    static StandIns* standIns = new StandIns();
    return *standIns;
}

}  // namespace

AdNetwork& Services::Ads() { return All().ads; }
ConsentSdk& Services::Consent() { return All().consent; }
PushAnalytics& Services::Push() { return All().push; }
ReviewSdk& Services::Review() { return All().review; }

StandInAdNetwork& Services::AdStandIn() { return All().ads; }
StandInConsent& Services::ConsentStandIn() { return All().consent; }
StandInPushAnalytics& Services::PushStandIn() { return All().push; }
StandInReview& Services::ReviewStandIn() { return All().review; }

void Services::SetDataFolder(const std::filesystem::path& folder) {
    All().consent.SetDataFolder(folder);
    All().push.SetDataFolder(folder);
}

void Services::FrameStep(float unscaledSeconds) {
    All().ads.Tick(unscaledSeconds);
    All().push.Tick(unscaledSeconds);
    All().consent.Tick();
    All().review.Tick();
    // Runs last so that work queued during the ticks above can be handled in the same frame.
    MainThreadDispatcher::RunIfCreated();
}

// Resets the objects in place, which keeps references handed out earlier valid.
void Services::Reset() {
    All().ads.Reset();
    All().consent.ResetAll();
    All().push.Reset();
    All().review.Reset();
    MainThreadDispatcher::Forget();
}

}  // namespace services
