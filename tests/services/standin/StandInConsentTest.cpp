/*
 * Plays several runs of the game against one data folder to check how StandInConsent keeps the
 * player's answer. A run is a new object: it gets the folder and the required flag, then Gather
 * asks for the state and ticks once. The answer lives in consent.json, so a second object on the
 * same folder sees what the first one stored. Whenever that file cannot be trusted as an answer,
 * the status falls back to Required and one error says why.
 */
#include "services/standin/StandInConsent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using services::ConsentStatus;
using services::StandInConsent;

namespace {

class StandInConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
        // Test name and process id keep parallel runs apart. Process ids are reused, so a folder
        // left by an earlier process is cleared before it is created.
        folder_ = std::filesystem::temp_directory_path() /
                  ("chibi-consent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(folder_);
    }
    // Asks for the consent state the way a run does: update, then the form if required.
    static ConsentStatus Gather(StandInConsent& consent) {
        // Both requests are made before the single Tick, because answers arrive only there; the
        // status is read afterwards. Nobody answers the form here, so a required consent without a
        // stored answer stays Required. Both callbacks may be null.
        consent.Update({}, nullptr);
        consent.LoadAndShowConsentFormIfRequired(nullptr);
        consent.Tick();
        return consent.GetConsentStatus();
    }
    std::filesystem::path folder_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(StandInConsentTest, TheAnswerIsKeptForTheNextRunUntilReset) {
    {
        // The scope ends this object before the next one starts, so the answer can only travel
        // through the data folder.
        StandInConsent first;
        first.SetDataFolder(folder_);
        first.SetRequired(true);
        EXPECT_EQ(Gather(first), ConsentStatus::Required);
        EXPECT_EQ(first.ShownForm(), services::ConsentForm::Consent);
        EXPECT_FALSE(first.CanRequestAds());
        first.AnswerForm(false);  // declining is an answer too: ads may be requested, not personalised
        EXPECT_TRUE(first.CanRequestAds());
    }
    StandInConsent next;
    next.SetDataFolder(folder_);
    next.SetRequired(true);
    EXPECT_EQ(Gather(next), ConsentStatus::Obtained);
    // With a stored answer the form must not come up again, even though the load-and-show call was
    // made.
    EXPECT_EQ(next.ShownForm(), services::ConsentForm::None);
    next.Reset();
    // A new object again: Reset has to clear the stored answer, not just the state in memory.
    StandInConsent afterReset;
    afterReset.SetDataFolder(folder_);
    afterReset.SetRequired(true);
    EXPECT_EQ(Gather(afterReset), ConsentStatus::Required);
}

TEST_F(StandInConsentTest, AnUnreadableStateFileMeansConsentIsAskedAgain) {
    std::ofstream(folder_ / "consent.json") << "{ not json";
    StandInConsent consent;
    consent.SetDataFolder(folder_);
    consent.SetRequired(true);
    EXPECT_EQ(Gather(consent), ConsentStatus::Required);
}

TEST_F(StandInConsentTest, AnswersComeAtTheNextTickNotDuringTheCall) {
    StandInConsent consent;
    int answers = 0;
    consent.Update({}, [&answers](const std::optional<services::FormError>& error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    // Still zero right after Update, so callers can rely on their callback not running inside the
    // call.
    EXPECT_EQ(answers, 0);
    consent.Tick();
    EXPECT_EQ(answers, 1);
    // This object was never told that consent is required, so ads may be requested without a form
    // or an answer.
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent.CanRequestAds());
}

// Whatever is left in the state file's place, the game starts, says what is wrong and asks
// for consent again: never an exception, never a blocked start, never a huge read.
TEST_F(StandInConsentTest, AHostileStateFileIsLoggedAndConsentIsAskedAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* error;
    };
    const std::filesystem::path elsewhere = folder_ / "elsewhere.json";
    // Wrong types, things that are not files, a link, and text that is too big or too deeply
    // nested. Size and depth have separate limits: the last case is tiny and still refused.
    const Case cases[] = {
        {"a text for a flag", [](const auto& p) { std::ofstream(p) << R"({"answered":"yes","consented":true})"; },
         "\"answered\" is not true or false"},
        {"a number for a flag", [](const auto& p) { std::ofstream(p) << R"({"answered":true,"consented":1})"; },
         "\"consented\" is not true or false"},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is not a regular file"},
        {"a link to an answer",
         [elsewhere](const auto& p) {
             // The linked file holds a perfectly good answer, so only the link itself can be the
             // reason for refusing it.
             std::ofstream(elsewhere) << R"({"answered":true,"consented":true})";
             std::filesystem::create_symlink(elsewhere, p);
         },
         "is a symbolic link"},
        {"ten megabytes nested",
         [](const auto& p) { std::ofstream(p) << std::string(5'000'000, '[') << std::string(5'000'000, ']'); },
         "is larger than"},
        {"deeply nested but small", [](const auto& p) { std::ofstream(p) << R"({"answered":[[[[[[[[true]]]]]]]]})"; },
         "nested more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file, a FIFO, a folder or a link under this name.
        // remove_all copes with each and removes a link without touching its target.
        std::filesystem::remove_all(folder_ / "consent.json");
        c.make(folder_ / "consent.json");
        errors_.clear();
        StandInConsent consent;
        consent.SetDataFolder(folder_);
        consent.SetRequired(true);
        EXPECT_EQ(Gather(consent), ConsentStatus::Required);
        // Exactly one line, although the state is both loaded and asked for: the problem is not
        // reported twice.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.error), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("consent will be asked again"), std::string::npos) << errors_[0];
    }
}

// The answer is written through "consent.json.tmp": a link left under either name must not
// carry the write to the file it names.
TEST_F(StandInConsentTest, StoringTheAnswerNeverWritesThroughALink) {
    const std::filesystem::path precious = folder_ / "precious.txt";
    for (const char* linked : {"consent.json.tmp", "consent.json"}) {
        SCOPED_TRACE(linked);
        // On the second pass this is the answer stored by the first one. It has to go, because
        // create_symlink fails when the name is taken.
        std::filesystem::remove(folder_ / "consent.json");
        std::ofstream(precious) << "keep me";
        std::filesystem::create_symlink(precious, folder_ / linked);
        StandInConsent consent;
        consent.SetDataFolder(folder_);
        consent.SetObtained();
        EXPECT_EQ(ReadWhole(precious), "keep me");
        EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "consent.json"));
        // A link in this place would be refused and give Required, so Obtained shows that a real
        // file with the answer was written.
        StandInConsent next;
        next.SetDataFolder(folder_);
        next.SetRequired(true);
        EXPECT_EQ(Gather(next), ConsentStatus::Obtained);
    }
}

}  // namespace
