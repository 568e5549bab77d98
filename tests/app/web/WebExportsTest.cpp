#include "app/web/WebExports.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ApplicationState.h"
#include "tests/app/script/ScriptFixture.h"

namespace app_tests {
namespace {

class WebExportsTest : public ScriptFixture {};

// The page reads the game back through the script's expressions, and hears of its mistakes
// as text rather than a thrown exception, which would end the page's call.
TEST_F(WebExportsTest, EvalReadsWhatAScriptReadsAndNamesBadExpressions) {
    engine::SceneManager::LoadSceneNow("Mini");
    Frames(1);
    EXPECT_STREQ(chibi_web_eval("DemoSpinner.degreesPerSecond"), "60");
    EXPECT_STREQ(chibi_web_eval("active:/Canvas/Go"), "1");
    const char* bad[] = {"NoSuchType.field", "pos:", "", "DemoSpinner.noSuchField"};
    for (const char* expression : bad) {
        const std::string value = chibi_web_eval(expression);
        EXPECT_EQ(value.rfind("error: ", 0), 0u) << expression << " -> " << value;
    }
    EXPECT_EQ(std::string(chibi_web_eval(nullptr)).rfind("error: ", 0), 0u);
}

TEST_F(WebExportsTest, PauseAndResumeAreTheAppSwitch) {
    chibi_web_pause();
    EXPECT_TRUE(engine::ApplicationState::IsPaused());
    chibi_web_resume();
    EXPECT_FALSE(engine::ApplicationState::IsPaused());
}

}  // namespace
}  // namespace app_tests
