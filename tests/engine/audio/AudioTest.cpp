/*
 * Checks what the static engine::Audio interface remembers about requests, loops and mute while no
 * audio device is open. That state is shared by the whole process, so the tests rely on the
 * fixture's SetUp and TearDown to start clean. Time moves on only through Frames, which the gap
 * test uses to space its requests.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using AudioTest = testing_support::EngineTest;

// Tests never open the device: the bookkeeping is what the game sees.
TEST_F(AudioTest, WithoutADeviceRequestsLoopsAndMuteAreStillKept) {
    ASSERT_FALSE(engine::Audio::IsOpen());
    engine::Audio::Play("coin");
    engine::Audio::Play("tap");
    EXPECT_EQ(engine::Audio::Requests(), (std::deque<std::string>{"coin", "tap"}));

    engine::Audio::PlayLoop("menu_loop");
    engine::Audio::PlayLoop("menu_loop");
    EXPECT_TRUE(engine::Audio::IsLoopPlaying("menu_loop"));
    engine::Audio::StopLoop("menu_loop");
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("menu_loop"));

    engine::Audio::SetMuted(true);
    EXPECT_TRUE(engine::Audio::IsMuted());
    // Ten requests past the limit, made while muted, show that muting does not stop the recording.
    for (size_t i = 0; i < engine::Audio::kRequestsKept + 10; ++i) engine::Audio::Play("coin");
    EXPECT_EQ(engine::Audio::Requests().size(), engine::Audio::kRequestsKept);  // only the latest are kept
}

TEST_F(AudioTest, EngineResetForgetsRequestsLoopsAndMute) {
    engine::Audio::Play("coin");
    engine::Audio::PlayLoop("menu_loop");
    engine::Audio::SetMuted(true);
    // The fixture is cycled by hand; SetUp must follow because the framework calls TearDown again
    // after the body.
    TearDown();
    SetUp();
    EXPECT_TRUE(engine::Audio::Requests().empty());
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("menu_loop"));
    EXPECT_FALSE(engine::Audio::IsMuted());
}

}  // namespace

namespace {

TEST_F(AudioTest, ASwarmGapDropsRequestsThatComeTooSoon) {
    engine::Audio::Play("coin", 0.05f);
    engine::Audio::Play("coin", 0.05f);  // same frame: dropped
    engine::Audio::Play("tap");          // other names are not held back
    Frames(2);                           // 33 ms
    engine::Audio::Play("coin", 0.05f);
    Frames(2);                           // 67 ms since the first
    // Accepted because 67 ms have passed since the accepted request; the one dropped at 33 ms did
    // not restart the 50 ms gap.
    engine::Audio::Play("coin", 0.05f);
    EXPECT_EQ(engine::Audio::Requests(), (std::deque<std::string>{"coin", "tap", "coin"}));
}

}  // namespace
