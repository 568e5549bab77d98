#include "services/ServicesConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "services/Services.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInReview.h"
#include "tests/support/SparseFile.h"

using services::AdFormat;
using services::Services;
using services::ServicesConfig;

namespace {

class ServicesConfigTest : public ::testing::Test {
protected:
    // Reset on both sides: before, so that a test sees the defaults whatever ran earlier, and
    // after, so that its settings do not leak into later tests.
    void SetUp() override {
        Services::Reset();
        engine::Application::Reset();
    }
    void TearDown() override {
        Services::Reset();
        engine::Application::Reset();
    }
};

TEST_F(ServicesConfigTest, AppliesEveryKeyGiven) {
    const std::string error = ServicesConfig::ApplyText(R"({
        // comments are allowed
        "ads": {"initializeSeconds": 0, "formats": {"app-open": {"fillRate": 0, "loadSeconds": 2, "noFillText": "Nothing today."},
                                                   "rewarded": {"showSeconds": 1.5}}},
        "consent": {"required": true},
        "review": {"requestError": "store-not-found"},
        "platform": {"applicationIdentifier": "com.example.runner", "storePage": "https://store.example/details"}})",
                                                        "test");
    ASSERT_EQ(error, "");
    EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::AppOpen).fillRate, 0.0);
    EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::AppOpen).loadSeconds, 2.0f);
    EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::AppOpen).noFillText, "Nothing today.");
    EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::Rewarded).showSeconds, 1.5f);
    // The text configures two formats only, so a third one must keep its default fill rate of 1.
    EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::Interstitial).fillRate, 1.0);  // untouched
    EXPECT_EQ(engine::Application::Identifier(), "com.example.runner");
    EXPECT_EQ(engine::Application::StorePage(), "https://store.example/details");
}

TEST_F(ServicesConfigTest, ABadValueNamesItsKeyAndNothingIsApplied) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is only the start of the expected message: the label passed to ApplyText, then
    // the dotted path of the offending key, then the complaint.
    const Case cases[] = {
        {"[1, 2]", "test: is not a JSON object"},
        {R"({"ads": {"formats": {"popup": {}}}})", "test: ads.formats.popup: unknown format"},
        {R"({"ads": {"formats": {"banner": {"fillRate": 1.5}}}})",
         "test: ads.formats.banner.fillRate: expected a number from 0"},
        {R"({"ads": {"formats": {"banner": {"loadSeconds": "soon"}}}})",
         "test: ads.formats.banner.loadSeconds: expected a number"},
        {R"({"consent": {"required": "yes"}})", "test: consent.required: expected true or false"},
        {R"({"push": {"dependencies": "maybe"}})", "test: push.dependencies: expected available"},
        {R"({"review": {"requestError": "oops"}})", "test: review.requestError: expected none"},
        {R"({"platform": {"storePage": "http://store.example"}})",
         "test: platform.storePage: expected an https address"},
        {R"({"platform": {"applicationIdentifier": "com.example;rm -rf"}})",
         "test: platform.applicationIdentifier: expected a package name"},
    };
    for (const Case& c : cases) {
        // A valid key beside the wrong one must not be applied either.
        std::string text = c.text;
        // Only an object without a "platform" key can take the extra one. The array case has no
        // place for it, and the platform cases would end up with the key twice.
        if (text.front() == '{' && text.find("platform") == std::string::npos) {
            // The opening brace is dropped and supplied by the prefix, so {"consent": ...} becomes
            // {"platform": {...}, "consent": ...}. The valid key now stands before the wrong one,
            // which catches settings being applied while the text is still being checked.
            text = R"({"platform": {"applicationIdentifier": "com.changed"}, )" + text.substr(1);
        }
        const std::string error = ServicesConfig::ApplyText(text, "test");
        // rfind with position 0 can match only at the very start, so this is a "starts with" test
        // and the message may go on after the expected part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(Services::AdStandIn().Settings(AdFormat::Banner).fillRate, 1.0) << c.text;
        EXPECT_EQ(engine::Application::Identifier(), "com.chibistudio.chibiroad") << c.text;
    }
    // Still the default, so the http address from the cases was not stored either.
    EXPECT_EQ(engine::Application::StorePage(), "https://play.google.com/store/apps/details");
    EXPECT_EQ(ServicesConfig::ApplyFile("/no/such/services.json"), "/no/such/services.json: cannot be read");
}

// The --services file is read before the first frame: a FIFO would block the start for ever
// and a huge file would be read whole before it is refused.
TEST_F(ServicesConfigTest, AServicesFileThatIsNoSmallRegularFileIsRefusedUnread) {
    // mkdtemp replaces the six X in place, so the string must be writable, and the folder's path
    // may be taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "chibi-services-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path fifo = folder / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path huge = folder / "huge.json";
    // 1 GiB, 1024 times the limit of 1048576 bytes. A sparse file has that size without taking the
    // space on disk.
    testing_support::MakeSparseFile(huge, 1ull << 30);
    const std::filesystem::path good = folder / "good.json";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // ApplyFile reads it.
    std::ofstream(good) << R"({"platform": {"applicationIdentifier": "com.example.linked"}})";
    const std::filesystem::path link = folder / "link.json";
    std::filesystem::create_symlink(good, link);

    EXPECT_EQ(ServicesConfig::ApplyFile(fifo), fifo.string() + " is not a regular file");
    EXPECT_EQ(ServicesConfig::ApplyFile(folder), folder.string() + " is not a regular file");
    EXPECT_EQ(ServicesConfig::ApplyFile(huge), huge.string() + " is larger than 1048576 bytes");
    // Checked before the good file is applied, while the default identifier can still show that
    // none of the refused paths changed anything.
    EXPECT_EQ(engine::Application::Identifier(), "com.chibistudio.chibiroad");
    // A file the user names may be a link: it is their own path.
    EXPECT_EQ(ServicesConfig::ApplyFile(link), "");
    EXPECT_EQ(engine::Application::Identifier(), "com.example.linked");
    std::filesystem::remove_all(folder);
}

}  // namespace
