/*
 * Checks the consent flow, push messages with analytics, and the store review request, each
 * against a simulated service that the test can make fail or answer. The consent tests load a
 * small scene and read the outcome from its popup, its buttons and a probe object that counts
 * follow-up calls. The push and review tests add the component directly and read the log, the
 * files written and the last opened address. Failures are set up before the component runs,
 * because it starts its requests in its first frames or when launched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/Reachability.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GDPR.h"
#include "game/services/StoreReview.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInPushAnalytics.h"
#include "services/standin/StandInReview.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/Probe.h"

using game::GDPR;
using services::Services;
using testing_support::Probe;

namespace {

// --- consent ---

class GDPRTest : public testing_support::ServicesTest {
protected:
    // The data folder is pointed at the test's own save folder, where the consent answer is
    // stored. The scene wires the component by path and names its follow-up as text, so "Ping" is
    // looked up on the probe when the flow ends.
    void SetUp() override {
        ServicesTest::SetUp();
        Services::SetDataFolder(SaveDir());
        WriteContent("scenes/Consent.json", R"({"objects": [
            {"name": "Target", "components": [{"type": "Probe"}]},
            {"name": "Consent", "components": [{"type": "GDPR", "ErrorPopup": "/Popup", "ErrorText": "/Popup/Message#Text",
                "UpdateConsentButton": "/Options#Button", "ResetConsentButton": "/Reset#Button",
                "targetScript": "/Target#Probe", "selectedMethodName": "Ping"}]},
            {"name": "Popup", "children": [{"name": "Message", "components": [{"type": "Text"}]}]},
            {"name": "Options", "components": [{"type": "Button"}]},
            {"name": "Reset", "components": [{"type": "Button"}]}]})");
    }
    void Load() {
        engine::SceneManager::LoadSceneNow("Consent");
        // These frames let the component start, the consent update answer and the follow-up run.
        Frames(3);
    }
    static int FollowUps() { return engine::SceneManager::FindByPath("/Target")->GetComponent<Probe>()->pings; }
    static bool PopupShown() { return engine::SceneManager::FindByPath("/Popup")->ActiveSelf(); }
    static std::string PopupText() {
        return engine::SceneManager::FindByPath("/Popup/Message")->GetComponent<engine::Text>()->text;
    }
    // The options button is clickable only while there is a consent choice to change, so it tells
    // whether the component refreshed it.
    static bool OptionsClickable() {
        return engine::SceneManager::FindByPath("/Options")->GetComponent<engine::Button>()->interactable;
    }
};

TEST_F(GDPRTest, SuccessWithoutAFormLogsTheStatusAndCallsTheFollowUpOnce) {
    Load();
    const std::vector<std::string> expected = {"Google Mobile Ads gathering consent.", "Gathering consent.",
                                               "Consent Status: NotRequired"};
    std::vector<std::string> consentLines;
    for (const auto& line : LogLines()) {
        // Leaving out the first letter catches both "Consent" and "consent". The whole list is
        // then compared, so an extra line or another order fails too.
        if (line.find("onsent") != std::string::npos) consentLines.push_back(line);
    }
    EXPECT_EQ(consentLines, expected);
    EXPECT_EQ(FollowUps(), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(OptionsClickable());
}

TEST_F(GDPRTest, ARequiredFormWaitsForTheAnswerThenTheFollowUpRuns) {
    Services::ConsentStandIn().SetRequired(true);
    Load();
    // The form is open and unanswered at this point, so the follow-up must not have run yet, while
    // the options button is already usable.
    EXPECT_EQ(Services::ConsentStandIn().ShownForm(), services::ConsentForm::Consent);
    EXPECT_EQ(FollowUps(), 0);
    EXPECT_TRUE(OptionsClickable());
    Services::ConsentStandIn().AnswerForm(true);
    Frames(2);
    EXPECT_TRUE(LogContains("Consent Status: Obtained"));
    EXPECT_EQ(FollowUps(), 1);
    // The answer is kept in the data folder: the next run asks nothing.
    std::ifstream saved(SaveDir() / "consent.json");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("\"answered\":true"), std::string::npos) << text.str();
}

TEST_F(GDPRTest, AnUpdateErrorShowsThePopupAndSkipsTheFormAndTheFollowUp) {
    // A form is due here, so its absence below is caused by the failed update and not by consent
    // being unnecessary.
    Services::ConsentStandIn().SetRequired(true);
    Services::ConsentStandIn().FailNextUpdate("Consent servers unreachable.");
    Load();
    EXPECT_TRUE(LogContains("Failed to gather consent: Consent servers unreachable."));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "Consent servers unreachable.");
    EXPECT_EQ(Services::ConsentStandIn().ShownForm(), services::ConsentForm::None);
    EXPECT_EQ(FollowUps(), 0);
}

TEST_F(GDPRTest, AFormErrorStillCallsTheFollowUpWhenAdsAreAllowed) {
    Services::ConsentStandIn().SetRequired(true);
    // The stored answer means ads are allowed even though the form fails. The popup reports the
    // error and the follow-up still runs, because the two are decided separately.
    Services::ConsentStandIn().SetObtained();  // an earlier run's answer
    Services::ConsentStandIn().FailNextForm("The form could not load.");
    Load();
    EXPECT_TRUE(LogContains("Failed to gather consent: The form could not load."));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(FollowUps(), 1);
}

TEST_F(GDPRTest, AnEmptyErrorIsLoggedButShowsNoPopup) {
    Services::ConsentStandIn().FailNextUpdate("");
    Load();
    EXPECT_TRUE(LogContains("Failed to gather consent: "));
    EXPECT_FALSE(PopupShown());
}

TEST_F(GDPRTest, NothingHappensWhenConsentIsNotDisplayedOrTheDeviceIsOffline) {
    struct Case {
        const char* name;
        bool display;
        bool online;
    };
    // The scene is loaded again for each case, which gives fresh objects and a follow-up count of
    // zero.
    for (const Case c : {Case{"not displayed", false, true}, Case{"offline", true, false}}) {
        engine::SetReachabilityOverride(c.online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                 : engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadSceneNow("Consent");
        // The field is changed after loading but before the first frame, since the component reads
        // it when it starts.
        engine::SceneManager::FindByPath("/Consent")->GetComponent<GDPR>()->DisplayConsent = c.display;
        // The popup is made visible first so that hiding it can be observed. The offline case gets
        // far enough to hide it; the case that is not displayed leaves it up.
        engine::SceneManager::FindByPath("/Popup")->SetActive(true);
        Frames(3);
        EXPECT_FALSE(LogContains("Gathering consent.")) << c.name;
        EXPECT_EQ(FollowUps(), 0) << c.name;
        EXPECT_EQ(PopupShown(), !c.display) << c.name;  // only a displayed flow hides it at start
    }
    // The override applies to the whole process and would make later tests run offline.
    engine::ClearReachabilityOverride();
}

TEST_F(GDPRTest, AFollowUpNameThatIsNoOperationWithoutArgumentsCallsNothing) {
    for (const char* name : {"NoSuchOperation", "Add", ""}) {  // Add takes an int
        engine::SceneManager::LoadSceneNow("Consent");
        engine::SceneManager::FindByPath("/Consent")->GetComponent<GDPR>()->selectedMethodName = name;
        Frames(3);
        EXPECT_EQ(FollowUps(), 0) << name;
        // The number staying at zero shows that the operation which needs an argument was not
        // called with an invented one.
        EXPECT_EQ(engine::SceneManager::FindByPath("/Target")->GetComponent<Probe>()->number, 0) << name;
    }
}

TEST_F(GDPRTest, TheResetButtonForgetsConsentAndRefreshesTheOptionsButton) {
    Services::ConsentStandIn().SetRequired(true);
    Load();
    // A refusal is an answer too, and the options button stays clickable so that the player can
    // change it.
    Services::ConsentStandIn().AnswerForm(false);
    Frames(2);
    EXPECT_TRUE(OptionsClickable());
    engine::SceneManager::FindByPath("/Reset")->GetComponent<engine::Button>()->Click();
    // Status and button are read without a frame in between, so the click handler has to do both
    // the reset and the refresh itself.
    EXPECT_EQ(Services::ConsentStandIn().GetConsentStatus(), services::ConsentStatus::Unknown);
    EXPECT_FALSE(OptionsClickable());
}

// --- push and analytics ---

class FirebaseManagerTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Keeping the service files under the save folder also lets the token search below cover
        // them.
        Services::SetDataFolder(SaveDir());
    }
    // A file that is missing or cannot be opened gives an empty string, so callers fail on their
    // own check instead of on an exception.
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FirebaseManagerTest, StartsOnceRecordsTheEventAndNeverWritesTheToken) {
    engine::GameObject::Create("Firebase").AddComponent<game::FirebaseManager>();
    Frames(3);
    EXPECT_TRUE(LogContains("Firebase Initialized"));
    EXPECT_TRUE(LogContains("[FIREBASE] Received a registration token."));
    const std::string analytics = ReadAll(Services::PushStandIn().AnalyticsFile());
    EXPECT_NE(analytics.find("\"event\":\"Analytics test\""), std::string::npos) << analytics;
    // The token is 64 hex digits; no line of the log or of any file holds such a run.
    const auto holdsToken = [](const std::string& text) {
        // Counts consecutive hex digits and starts again at any other character. The limit of 32
        // is half the token's length, so a token cut short in a log line is still found.
        int run = 0;
        for (const char c : text) {
            // The cast is needed because std::isxdigit is undefined for negative values, which a
            // plain char can hold.
            run = std::isxdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
            if (run >= 32) return true;
        }
        return false;
    };
    for (const auto& line : LogLines()) EXPECT_FALSE(holdsToken(line)) << line;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveDir())) {
        if (entry.is_regular_file()) {
            EXPECT_FALSE(holdsToken(ReadAll(entry.path()))) << entry.path();
        }
    }
    // A later copy removes itself and starts nothing again.
    engine::GameObject::Create("Later").AddComponent<game::FirebaseManager>();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::FindByPath("/Later"), nullptr);
    // The count is still one after the second component, so initialization was not repeated.
    EXPECT_EQ(CountLog("Firebase Initialized"), 1);
}

TEST_F(FirebaseManagerTest, MessagesFromTheDropFolderAreLoggedOnlyWithANotification) {
    engine::GameObject::Create("Firebase").AddComponent<game::FirebaseManager>();
    Frames(3);
    const std::filesystem::path inbox = Services::PushStandIn().PushFolder();
    std::filesystem::create_directories(inbox);
    // The three files are a full message, one without title and body, and one whose sender is a
    // number. Only the first may produce a log line.
    std::ofstream(inbox / "a.json") << R"({"from": "studio", "title": "New stage", "body": "Stage 5 is out!"})";
    std::ofstream(inbox / "b.json") << R"({"from": "studio"})";
    std::ofstream(inbox / "c.json") << R"({"from": 12})";
    Frames(30);
    EXPECT_TRUE(LogContains("[FIREBASE] From: studio, Title: New stage, Text: Stage 5 is out!"));
    int pushLines = 0;
    // Searching backwards from position 0 matches only at the start of the line.
    for (const auto& line : LogLines()) pushLines += line.rfind("[FIREBASE] From:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(pushLines, 1);
    // Files are removed after being read even when nothing was logged for them, so a malformed one
    // is not picked up again and again.
    EXPECT_TRUE(std::filesystem::is_empty(inbox));
}

TEST_F(FirebaseManagerTest, UnavailableDependenciesLogTheStateAndSubscribeNothing) {
    // The status is set before the component exists, as it is asked for during start-up.
    Services::PushStandIn().SetDependencyStatus(services::DependencyStatus::UnavailableUpdaterequired);
    engine::GameObject::Create("Firebase").AddComponent<game::FirebaseManager>();
    // The message arrives before any frame has run and must leave no trace, because no handler is
    // subscribed when the dependencies are unavailable.
    Services::PushStandIn().Deliver({"studio", services::PushNotification{"Hi", "there"}});
    Frames(3);
    EXPECT_TRUE(LogContains("[FIREBASE] Could not resolve all dependecies: UnavailableUpdaterequired"));
    EXPECT_FALSE(LogContains("Firebase Initialized"));
    EXPECT_FALSE(LogContains("[FIREBASE] From:"));
    // The analytics file is not even created, so no event was recorded before the check failed.
    EXPECT_FALSE(std::filesystem::exists(Services::PushStandIn().AnalyticsFile()));
}

// --- review ---

class StoreReviewTest : public testing_support::ServicesTest {};

TEST_F(StoreReviewTest, EveryFailureOpensTheStorePageAndTheFlagIsSavedFirst) {
    struct Case {
        const char* name;
        services::ReviewErrorCode code;
        bool missingInfo;
        const char* throws;
        const char* logged;  // nullptr: no review line at all
    };
    const Case cases[] = {
        {"request error", services::ReviewErrorCode::ErrorRequestingFlow, false, "", nullptr},
        {"store not found", services::ReviewErrorCode::StoreNotFound, false, "", nullptr},
        {"no review info", services::ReviewErrorCode::NoError, true, "", "playReviewInfo Null"},
        {"request throws", services::ReviewErrorCode::NoError, false, "The store app is missing.",
         "The store app is missing."},
    };
    // One component serves all cases, which also shows that a failed launch does not block the
    // next one.
    game::StoreReview& review = engine::GameObject::Create("Review").AddComponent<game::StoreReview>();
    for (const Case& c : cases) {
        Services::ReviewStandIn().Reset();
        Services::ReviewStandIn().SetRequestError(c.code);
        Services::ReviewStandIn().SetMissingInfo(c.missingInfo);
        Services::ReviewStandIn().SetRequestThrows(c.throws);
        // The flag is cleared so that the true value read below can only come from this launch.
        engine::SaveStore::SaveBool("isReview", false);
        engine::Application::Reset();
        // The log keeps growing across the cases, so its length is noted to look at the new lines
        // only.
        const size_t before = LogLines().size();
        review.LaunchReview();
        Frames(2);
        EXPECT_EQ(engine::SaveStore::LoadBool("isReview"), true) << c.name;
        EXPECT_EQ(engine::Application::LastOpenedUrl(),
                  "https://play.google.com/store/apps/details?id=com.chibistudio.chibiroad")
            << c.name;
        EXPECT_FALSE(Services::ReviewStandIn().PromptShowing()) << c.name;
        std::vector<std::string> lines(LogLines().begin() + static_cast<long>(before), LogLines().end());
        // Opening the store page writes a line of its own; it is dropped so that only lines about
        // the review remain.
        std::erase_if(lines, [](const std::string& line) { return line.rfind("Opening ", 0) == 0; });
        // The two error codes fall back to the store page without a word, while missing review
        // info and a thrown error each leave exactly one line.
        if (c.logged == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.name << ": " << (lines.empty() ? "" : lines.front());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.logged}) << c.name;
        }
    }
}

TEST_F(StoreReviewTest, ASuccessfulRequestShowsTheRatingPrompt) {
    game::StoreReview& review = engine::GameObject::Create("Review").AddComponent<game::StoreReview>();
    EXPECT_EQ(game::StoreReview::Instance(), &review);
    review.LaunchReview();
    Frames(2);
    EXPECT_TRUE(LogContains("playReviewInfo Not Null!"));
    EXPECT_TRUE(Services::ReviewStandIn().PromptShowing());
    // The prompt and the store page are alternatives: when the prompt is shown, no address is
    // opened.
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "");
    Services::ReviewStandIn().AnswerPrompt(5);
    EXPECT_FALSE(Services::ReviewStandIn().PromptShowing());
}

// The identifier belongs in the query, which ends where a fragment begins. It is joined with "?"
// if there is no query and with "&" if there is one, unless a separator is already at the end. For
// "?hl=en#top" the fragment is set aside, "&id=..." is added and "#top" is put back last.
TEST(StoreReviewAddressTest, TheIdentifierJoinsTheStorePagesOwnQuery) {
    const std::string site = "https://store.example/d";
    const std::pair<std::string, std::string> cases[] = {
        {"", "?id=com.chibistudio.chibiroad"},
        {"?hl=en", "?hl=en&id=com.chibistudio.chibiroad"},
        {"?", "?id=com.chibistudio.chibiroad"},
        {"?hl=en&", "?hl=en&id=com.chibistudio.chibiroad"},
        {"#reviews", "?id=com.chibistudio.chibiroad#reviews"},
        {"?hl=en#top", "?hl=en&id=com.chibistudio.chibiroad#top"},
    };
    for (const auto& [page, address] : cases) {
        // The store page is shared state and no fixture restores it, so it is reset before each
        // case and once more after the loop.
        engine::Application::Reset();
        engine::Application::SetStorePage(site + page);
        EXPECT_EQ(game::StoreReview::StorePageAddress(), site + address) << page;
    }
    engine::Application::Reset();
}

// An address needs the https scheme, something after it and no blank. The last two refused entries
// have the right scheme but break one of the other rules.
TEST(ApplicationTest, OnlyHttpsAddressesAreOpened) {
    engine::Application::Reset();
    for (const char* refused :
         {"http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b"}) {
        EXPECT_FALSE(engine::Application::OpenURL(refused)) << refused;
    }
    // A refused address is not recorded as opened.
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "");
    EXPECT_TRUE(engine::Application::OpenURL("https://example.com/page?id=1"));
    EXPECT_EQ(engine::Application::LastOpenedUrl(), "https://example.com/page?id=1");
}

}  // namespace
