#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "services/Services.h"
#include "services/consent/ConsentSdk.h"
#include "services/standin/StandInAdNetwork.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// An engine test whose frames run the services' step (the stand-in SDKs' clocks and the
// main-thread dispatcher) as the app's frame loop does, with every stand-in fresh.
class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services::Services::Reset();
        engine::Engine::Hooks hooks;
        hooks.dispatch = [] { services::Services::FrameStep(engine::Time::UnscaledDeltaTime()); };
        engine::Engine::SetHooks(std::move(hooks));
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Engine::SetHooks({});
        services::Services::Reset();
    }
    static services::StandInAdNetwork& Network() { return services::Services::AdStandIn(); }
    // The consent SDK has answered for a region that asks for no consent, as the consent
    // flow's first request makes it answer in the game: ads may be requested from now on.
    static void ConsentNotRequired() { services::Services::Consent().Update({}, nullptr); }
    // Frames until `text` appears in the log (at most `limit` frames); the frames it took.
    int FramesUntilLog(const std::string& text, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (LogContains(text)) return frame;
            Frames(1);
        }
        return LogContains(text) ? limit : -1;
    }
    int CountLog(const std::string& text) const {
        int count = 0;
        for (const auto& line : LogLines()) count += line == text ? 1 : 0;
        return count;
    }
};

}  // namespace testing_support
