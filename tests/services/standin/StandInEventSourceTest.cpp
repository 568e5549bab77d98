// The handlers and the destroyed flag the stand-in ad and banner share, tried on both.
#include "services/standin/StandInEventSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/standin/StandInAd.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInBanner.h"

namespace {

using services::StandInAdNetwork;

// Tells the typed tests how to handle the full-screen ad: which class and event set to use, how to
// make one, and how to ask whether it still works. BannerCase offers the same names, so each test
// body is written once.
struct AdCase {
    using StandIn = services::StandInAd;
    using Events = services::FullScreenAdEvents;
    static std::shared_ptr<StandIn> Make(StandInAdNetwork& network) {
        return std::make_shared<StandIn>(network, services::AdFormat::Rewarded, "unit", "response");
    }
    // What the object's own state says of being destroyed.
    static bool Usable(StandIn& ad) { return ad.CanShowAd(); }
};

struct BannerCase {
    using StandIn = services::StandInBanner;
    using Events = services::BannerViewEvents;
    static std::shared_ptr<StandIn> Make(StandInAdNetwork& network) {
        return std::make_shared<StandIn>(network, "unit");
    }
    static bool Usable(StandIn& banner) {
        // A banner shows only once it is loaded, so it is given a response first. After Destroy
        // this also checks that a late response does not bring the banner back.
        banner.SetLoaded("response");
        return banner.IsShowing();
    }
};

template <typename Case>
class StandInEventSourceTest : public ::testing::Test {
protected:
    using Events = typename Case::Events;

    // Raises the click event, as the network does on a tap.
    void Click() {
        // Raise passes the stored handlers to this function. A handler that was never set is an
        // empty std::function, and calling it would throw, hence the check.
        standIn->Raise([](const Events& events) {
            if (events.onAdClicked) events.onAdClicked();
        });
    }

    StandInAdNetwork network;
    std::shared_ptr<typename Case::StandIn> standIn = Case::Make(network);
    int clicks = 0;
};

using StandIns = ::testing::Types<AdCase, BannerCase>;
TYPED_TEST_SUITE(StandInEventSourceTest, StandIns);

TYPED_TEST(StandInEventSourceTest, EventsReachTheHandlersUntilDestroyed) {
    typename TypeParam::Events events;
    events.onAdClicked = [this] { ++this->clicks; };
    this->standIn->SetEvents(events);
    this->Click();
    EXPECT_EQ(this->clicks, 1);
    EXPECT_FALSE(this->standIn->IsDestroyed());
    EXPECT_TRUE(TypeParam::Usable(*this->standIn));

    this->standIn->Destroy();
    this->Click();
    EXPECT_EQ(this->clicks, 1) << "no event once destroyed";
    EXPECT_TRUE(this->standIn->IsDestroyed());
    EXPECT_FALSE(TypeParam::Usable(*this->standIn));
}

TYPED_TEST(StandInEventSourceTest, DestroyDropsTheHandlersAndKeepsNoNewOnes) {
    // A shared pointer captured by the handler works as a probe: its use count tells how many
    // copies of the handler are alive.
    const auto held = std::make_shared<int>(0);
    typename TypeParam::Events events;
    events.onAdClicked = [this, held] { ++this->clicks; };
    this->standIn->SetEvents(events);
    events = {};
    EXPECT_EQ(held.use_count(), 2) << "kept by the handlers";

    this->standIn->Destroy();
    EXPECT_EQ(held.use_count(), 1) << "what the handlers held is let go";
    events.onAdClicked = [this, held] { ++this->clicks; };
    this->standIn->SetEvents(events);
    events = {};
    EXPECT_EQ(held.use_count(), 1) << "handlers set after destroying are not kept";
    this->Click();
    EXPECT_EQ(this->clicks, 0);
}

TYPED_TEST(StandInEventSourceTest, AHandlerMayDestroyTheObjectItIsRaisedOn) {
    typename TypeParam::Events events;
    events.onAdClicked = [this] {
        ++this->clicks;
        // Destroy lets go of the stored handlers while one of them is running, so Raise must cope
        // with them vanishing during the call.
        this->standIn->Destroy();
    };
    this->standIn->SetEvents(events);
    this->Click();
    // The second click finds the object destroyed and must not reach the handler, so the count
    // stays at 1.
    this->Click();
    EXPECT_EQ(this->clicks, 1);
    EXPECT_TRUE(this->standIn->IsDestroyed());
}

}  // namespace
