/*
 * Runs the frame-rate read-out through headless frames and checks both the numbers it reports and
 * the texts it writes. One test wires two labels and follows the smoothed and average rates for
 * 120 frames; the other leaves the labels unset and checks which frames count at all. The expected
 * numbers hold only while the fixture's frames keep their fixed length.
 */
#include "game/ui/FPSText.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using FPSTextTest = ui_testing::UiTest;

TEST_F(FPSTextTest, SmoothedRateClimbsFrom600AtASteady60AndTheAverageStaysAbove) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Text& fps = MakeRect("Fps", canvas, {}).GetGameObject().AddComponent<engine::Text>();
    engine::Text& avg = MakeRect("Avg", canvas, {}).GetGameObject().AddComponent<engine::Text>();
    auto& readOut = engine::GameObject::Create("ReadOut").AddComponent<game::FPSText>();
    readOut.fpsText = engine::Ref<engine::Text>(fps);
    readOut.avgFpsText = engine::Ref<engine::Text>(avg);

    Frames(1);  // headless frames are 1/60 s of real time
    EXPECT_EQ(fps.text, "FPS: 600");
    EXPECT_EQ(avg.text, "Avg FPS: 600");

    int previous = readOut.ShownFps();
    // Frame 1 has already run above, so the loop ends on a count of 120. The shown rate may stay
    // level or fall from 600, but must not rise.
    for (int frame = 2; frame <= 120; ++frame) {
        Frames(1);
        EXPECT_LE(readOut.ShownFps(), previous) << "frame " << frame;
        previous = readOut.ShownFps();
    }
    EXPECT_EQ(readOut.frameCount, 120);
    // Two seconds in, the smoothed rate is a hair above 60, which rounds up to 61.
    EXPECT_GE(readOut.ShownFps(), 60);
    EXPECT_LE(readOut.ShownFps(), 61);
    // The average still carries the high early readings, so it lags well above the smoothed rate.
    EXPECT_GT(readOut.ShownAverageFps(), 70);
    EXPECT_EQ(fps.text, "FPS: " + std::to_string(readOut.ShownFps()));
    EXPECT_EQ(avg.text, "Avg FPS: " + std::to_string(readOut.ShownAverageFps()));
}

TEST_F(FPSTextTest, CountsRealTimeNotGameTimeAndSkipsFramesWithoutLength) {
    auto& readOut = engine::GameObject::Create("ReadOut").AddComponent<game::FPSText>();
    engine::Time::SetTimeScale(0.0f);  // offline: the game is halted, the read-out is not
    Frames(1);
    EXPECT_EQ(readOut.ShownFps(), 600);

    // Fed in directly, since headless frames have a length; neither call may change the count or
    // the rate.
    readOut.AddFrame(0.0f);
    readOut.AddFrame(-1.0f);
    EXPECT_EQ(readOut.frameCount, 1);
    EXPECT_EQ(readOut.ShownFps(), 600);
}

}  // namespace
