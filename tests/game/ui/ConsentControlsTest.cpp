#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/services/GDPR.h"
#include "services/standin/StandInConsent.h"
#include "tests/game/services/ServicesFixture.h"

using engine::SceneManager;
using services::ConsentForm;
using services::Services;

namespace {

// The consent flow starts in a first scene and lives on (as the boot scene's does); a later
// scene's settings panel, hidden until opened, carries the two consent buttons. A flow's
// popup shows any form error, so a button that fires twice shows up as a popup.
constexpr const char* kFlow = R"({"name": "Flow", "components": [{"type": "GDPR", "ErrorPopup": "/Flow/Popup"}],
    "children": [{"name": "Popup"}]})";
constexpr const char* kPanel = R"({"name": "Settings", "active": %s, "components": [{"type": "ConsentControls",
        "UpdateConsentButton": "/Settings/Options#Button", "ResetConsentButton": "/Settings/Reset#Button"}],
    "children": [{"name": "Options", "components": [{"type": "Button"}]},
                 {"name": "Reset", "components": [{"type": "Button"}]}]})";

std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

std::string Panel(bool active) {
    std::string panel = kPanel;
    panel.replace(panel.find("%s"), 2, active ? "true" : "false");
    return panel;
}

class ConsentControlsTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Services::SetDataFolder(SaveDir());
        WriteContent("scenes/Boot.json", Scene(kFlow));
        WriteContent("scenes/Game.json", Scene(Panel(false)));
        WriteContent("scenes/Together.json", Scene(std::string(kFlow) + ", " + Panel(true)));
    }
    // Starts the flow in the boot scene, keeps it, and goes on to the game scene.
    static void BootThenGame() {
        SceneManager::LoadSceneNow("Boot");
        SceneManager::DontDestroyOnLoad(*SceneManager::FindByPath("/Flow"));
        Frames(3);
        SceneManager::LoadSceneNow("Game");
        Frames(1);
    }
    static void OpenPanel() {
        SceneManager::FindByPath("/Settings")->SetActive(true);
        Frames(1);
    }
    static void ClosePanel() { SceneManager::FindByPath("/Settings")->SetActive(false); }
    static engine::Button& ButtonAt(const char* path) {
        return *SceneManager::FindByPath(path)->GetComponent<engine::Button>();
    }
    static bool PopupShown() { return SceneManager::FindByPath("/Flow/Popup")->ActiveSelf(); }
};

TEST_F(ConsentControlsTest, ALaterScenesButtonsOpenThePrivacyOptionsOnceAndReset) {
    Services::ConsentStandIn().SetRequired(true);
    Services::ConsentStandIn().SetObtained();
    BootThenGame();
    OpenPanel();
    ClosePanel();
    OpenPanel();  // handed over again: still one click each
    ASSERT_TRUE(ButtonAt("/Settings/Options").interactable) << "privacy options are required";
    ASSERT_TRUE(ButtonAt("/Settings/Options").Click());
    Frames(1);
    EXPECT_EQ(Services::ConsentStandIn().ShownForm(), ConsentForm::PrivacyOptions);
    Services::ConsentStandIn().AnswerForm(true);
    Frames(2);
    EXPECT_FALSE(PopupShown()) << "a second click would have asked for a form already shown";

    ASSERT_TRUE(ButtonAt("/Settings/Reset").Click());
    EXPECT_EQ(Services::ConsentStandIn().GetConsentStatus(), services::ConsentStatus::Unknown);
    EXPECT_FALSE(ButtonAt("/Settings/Options").interactable) << "refreshed by the reset";
}

TEST_F(ConsentControlsTest, TheOptionsButtonIsClickableOnlyWhileTheSdkRequiresPrivacyOptions) {
    struct Case {
        const char* what;
        bool regionRequires;
        bool displayConsent;
        bool optionsClickable;
        bool resetClickable;
    };
    const Case cases[] = {
        {"required", true, true, true, true},
        {"not required", false, true, false, true},
        {"the flow switched off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Services::ConsentStandIn().SetRequired(c.regionRequires);
        SceneManager::LoadSceneNow("Boot");
        engine::GameObject& flow = *SceneManager::FindByPath("/Flow");
        flow.GetComponent<game::GDPR>()->DisplayConsent = c.displayConsent;
        SceneManager::DontDestroyOnLoad(flow);
        Frames(3);
        SceneManager::LoadSceneNow("Game");
        OpenPanel();
        EXPECT_EQ(ButtonAt("/Settings/Options").interactable, c.optionsClickable);
        EXPECT_EQ(ButtonAt("/Settings/Reset").interactable, c.resetClickable);
        engine::Destroy(flow);
        Frames(1);
    }
}

TEST_F(ConsentControlsTest, WithoutALiveFlowBothButtonsStayUnclickable) {
    SceneManager::LoadSceneNow("Game");
    OpenPanel();
    EXPECT_FALSE(ButtonAt("/Settings/Options").interactable);
    EXPECT_FALSE(ButtonAt("/Settings/Reset").interactable);
}

// The game scene loaded on its own: the flow and an open panel start together, and the
// panel's buttons are handed over before the flow's first frame wires them.
TEST_F(ConsentControlsTest, ButtonsHandedOverBeforeTheFlowsFirstFrameAreWiredOnce) {
    Services::ConsentStandIn().SetRequired(true);
    Services::ConsentStandIn().SetObtained();
    SceneManager::LoadSceneNow("Together");
    Frames(3);
    ASSERT_TRUE(ButtonAt("/Settings/Options").Click());
    Frames(1);
    EXPECT_EQ(Services::ConsentStandIn().ShownForm(), ConsentForm::PrivacyOptions);
    Services::ConsentStandIn().AnswerForm(true);
    Frames(2);
    EXPECT_FALSE(PopupShown());
}

}  // namespace
