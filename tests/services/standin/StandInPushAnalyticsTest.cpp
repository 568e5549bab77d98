#include "services/standin/StandInPushAnalytics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using services::CallbackThread;
using services::StandInPushAnalytics;

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StandInPushAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chibi-analytics-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        std::filesystem::create_directory(folder_);
        engine::Log::SetEchoToStderr(false);
        // The listener captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
        sdk_.SetDataFolder(folder_);
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    std::filesystem::path folder_;
    std::vector<std::string> errors_;
    int listener_ = 0;
    CallbackThread thread_;
    // Built from thread_, so it must stay declared below it; members are destroyed in reverse
    // order, which also ends sdk_ first.
    StandInPushAnalytics sdk_{thread_};
};

TEST_F(StandInPushAnalyticsTest, EventsAreAppendedOneALine) {
    sdk_.LogEvent("Analytics test");
    sdk_.LogEvent("Second");
    const std::string lines = ReadWhole(folder_ / "analytics.jsonl");
    // Two newlines show that the second event was added after the first instead of replacing it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
    EXPECT_NE(lines.find(R"({"event":"Analytics test","timeMillis":)"), std::string::npos) << lines;
    EXPECT_TRUE(errors_.empty());
}

// A link in the analytics file's place would have events appended to whatever it names; a
// FIFO would block the frame that records the event.
TEST_F(StandInPushAnalyticsTest, AnAnalyticsFileThatIsALinkOrAFifoIsNotWrittenAndSaysSo) {
    const std::filesystem::path precious = root_ / "precious.txt";
    std::ofstream(precious) << "keep me";
    for (const char* kind : {"link", "fifo"}) {
        SCOPED_TRACE(kind);
        // Clears what the previous pass left; for a symlink this deletes the link, not
        // precious.txt.
        std::filesystem::remove(folder_ / "analytics.jsonl");
        if (std::string(kind) == "link") {
            std::filesystem::create_symlink(precious, folder_ / "analytics.jsonl");
        } else {
            ASSERT_EQ(::mkfifo((folder_ / "analytics.jsonl").c_str(), 0644), 0);
        }
        errors_.clear();
        sdk_.LogEvent("Analytics test");
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("The analytics event Analytics test could not be recorded"), std::string::npos)
            << errors_[0];
    }
    EXPECT_EQ(ReadWhole(precious), "keep me");
}

TEST_F(StandInPushAnalyticsTest, ADroppedMessageReachesTheHandlerOnce) {
    std::filesystem::create_directory(folder_ / "push");
    std::ofstream(folder_ / "push" / "hello.json") << R"({"from": "studio", "title": "Hi", "body": "there"})";
    std::vector<std::string> titles;
    sdk_.SetMessageReceived([&titles](const services::PushMessage& message) {
        if (message.notification) titles.push_back(message.notification->title);
    });
    // Sixty ticks of 1/60 s make about one second, which leaves room for a repeated delivery to
    // show up as a second title.
    for (int frame = 0; frame < 60; ++frame) sdk_.Tick(1.0f / 60.0f);
    EXPECT_EQ(titles, std::vector<std::string>{"Hi"});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "push" / "hello.json"));
}

}  // namespace
