#include "services/Services.h"

#include "services/dispatch/MainThreadDispatcher.h"
#include "services/standin/StandInAdNetwork.h"

namespace services {

StandInAdNetwork& Services::AdStandIn() {
    // Lives for the whole process: ads handed out keep a reference to it.
    static StandInAdNetwork* network = new StandInAdNetwork();
    return *network;
}

AdNetwork& Services::Ads() { return AdStandIn(); }

void Services::FrameStep(float unscaledSeconds) {
    AdStandIn().Tick(unscaledSeconds);
    MainThreadDispatcher::RunIfCreated();
}

void Services::Reset() {
    AdStandIn().Reset();
    MainThreadDispatcher::Forget();
}

}  // namespace services
