#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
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
    Frames(2);  // 67 ms since the first
    engine::Audio::Play("coin", 0.05f);
    EXPECT_EQ(engine::Audio::Requests(), (std::deque<std::string>{"coin", "tap", "coin"}));
}

}  // namespace

namespace {

// A machine without a usable sound device is no fault of the player's: one information line,
// however often the window asks for sound, and no error.
TEST_F(AudioTest, AMissingDeviceIsSaidOnceAsInformation) {
    const std::filesystem::path recipes = std::filesystem::path(testing::TempDir()) / "no_device_sounds.json";
    std::ofstream(recipes)
        << R"({"sounds": [{"name": "tap", "layers": [{"wave": "sine", "from": 900, "length": 0.01}]}]})";
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    const int listener = engine::Log::AddListener([&lines](engine::LogLevel level, const std::string& line) {
        if (line.find("audio device") != std::string::npos) lines.emplace_back(level, line);
    });
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool first = engine::Audio::Open(recipes);
    const bool second = engine::Audio::Open(recipes);
    unsetenv("SDL_AUDIODRIVER");
    engine::Log::RemoveListener(listener);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Info);
    EXPECT_NE(lines[0].second.find("the game plays silently"), std::string::npos) << lines[0].second;
}

}  // namespace
