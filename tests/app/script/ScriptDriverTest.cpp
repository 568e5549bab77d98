/*
 * Drives whole scripts through ScriptDriver and checks the exit code, the printed lines and the
 * state left in the engine. A script is first parsed completely, so a malformed line stops it
 * before a frame runs; lines then run in order, and problems that depend on the scene surface at
 * the line that meets them. Failed checks are counted and the run goes on, while script and
 * content errors end it. The fixture's Run makes a fresh driver for a script but leaves the engine
 * as it is, so tests that compare absolute frame counts reset the engine between runs.
 */
#include <gtest/gtest.h>

#include "app/demo/DemoSpinner.h"
#include "app/script/ScriptError.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "tests/app/script/ScriptFixture.h"

using app::DemoSpinner;
using app::ScriptDriver;

namespace app_tests {
namespace {

class ScriptDriverTest : public ScriptFixture {};

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than its ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ScriptDriverTest, CheckFindsTheFirstScriptErrorWithoutRunningAFrame) {
    std::ostringstream out;
    const app::ScriptDriver driver(host, out);
    const float before = engine::Time::TimeSinceStart();
    EXPECT_EQ(driver.Check("boot\nstep 5\nexpect DemoSpinner.clicks == 0\n"), "");
    EXPECT_EQ(driver.Check("boot\nstep 5\nstep 2147483647\njump\n"),
              "line 3: N must be at most 36000 (ten minutes of frames)");
    EXPECT_EQ(driver.Check("get \"open"), "line 1: a quoted word is not closed");
    EXPECT_EQ(engine::Time::TimeSinceStart(), before);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptDriverTest, CountsChecksAndReportsFailuresWithTheirLine) {
    // Three of these lines are checks: the speed holds, the other two fail. `get` prints its value
    // without counting as a pass or a failure, which gives 1 passed and 2 failed.
    const int code =
        Run("boot\n"
            "step 1  # first frame\n"
            "expect DemoSpinner.degreesPerSecond == 60\n"
            "expect DemoSpinner.clicks >= 3\n"
            "get text:/Canvas/Count\n"
            "expect store:Coin == 5\n");
    EXPECT_EQ(code, ScriptDriver::kExitFailed);
    EXPECT_EQ(output,
              "FAIL line 4: DemoSpinner.clicks = 0 (expected >= 3)\n"
              "text:/Canvas/Count = Clicks: 0\n"
              "FAIL line 6: store:Coin = missing (nothing saved under Coin) (expected == 5)\n"
              "1 passed, 2 failed\n");
    // Booting again replaces the scene rather than adding to it; otherwise two live spinners would
    // be counted here.
    EXPECT_EQ(Run("boot\nexpect count:DemoSpinner == 1\n"), ScriptDriver::kExitPassed);
    EXPECT_EQ(output, "1 passed, 0 failed\n");
}

TEST_F(ScriptDriverTest, BadLinesStopTheRunBeforeAnyFrame) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The limits agree with each other: 36000 frames at 60 a second are 600 seconds. So 36001
    // frames and 600.5 seconds are just too much, and `until` with 36000 fails because its limit
    // is read as seconds, not frames.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"step", "usage: step N"},
        {"step x", "N must be a whole number"},
        {"step 1.5", "N must be a whole number"},
        {"step -1", "must not be negative"},
        {"step 2147483647", "N must be at most 36000"},
        {"step 36001", "N must be at most 36000"},
        {"wait 600.5", "SECONDS must be at most 600"},
        {"until DemoSpinner.clicks == 1 36000", "SECONDS must be at most 600"},
        {"drag 0.1 0.9 100000", "SECONDS must be at most 600"},
        {"wait -0.5", "must not be negative"},
        {"wait soon", "SECONDS must be a number"},
        {"seed -3", "N must be a whole number from 0"},
        {"store text Coin 3", "store takes int, float or bool"},
        {"store int Coin 1.5", "VALUE must be a whole number"},
        {"store bool Sound yes", "true, false, 1 or 0"},
        {"press 1.5 0.5", "X must be a fraction"},
        {"press 0.5", "usage: press X Y"},
        {"drag 0.1 0.9 0", "SECONDS must be more than 0"},
        {"release now", "usage: release"},
        {"expect DemoSpinner.clicks = 1", "unknown comparison \"=\""},
        {"expect DemoSpinner.clicks ==", "usage: expect EXPR OP VALUE"},
        {"until DemoSpinner.clicks == 1 soon", "SECONDS must be a number"},
        {"get Nope.clicks", "unknown type \"Nope\""},
        {"call DemoSpinner.Spin", "DemoSpinner has no operation \"Spin\""},
        {"call DemoSpinner.Click 3", "takes no argument"},
        {"call DemoSpinner.SetSpeed", "needs an argument"},
        {"call DemoSpinner.SetSpeed fast", "ARG must be a number"},
        {"call GameObject.SetActive 1", "PATH#GameObject"},
        {"call Click", "expected TARGET.Operation"},
        {"get \"open", "not closed"},
        {"expect pos:/Spinner < 1,2,3", "use ==, != or ~"},
        {"expect pos:/Spinner == 3", "compare it with x,y,z"},
        {"expect pos:/Spinner.x ~ 3", "~ needs a tolerance"},
        {"expect pos:/Spinner ~ 1,2,3 -1", "TOLERANCE must not be negative"},
        {"expect DemoSpinner.clicks == 1 2", "expect takes EXPR OP VALUE"},
        {"until pos:/Spinner ~ 0,0,0 0.1 5 6", "usage: until EXPR OP VALUE"},
        {"until pos:/Spinner == 0,0,0 5 6", "too many arguments"},
        {"get pos:.x", "needs a path before the axis"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("boot\nstep 5\n") + c.line + "\nstep 5\n"), ScriptDriver::kExitScriptError) << c.line;
        EXPECT_TRUE(output.starts_with("script error line 3: ")) << c.line << " -> " << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.line << " -> " << output;
        EXPECT_EQ(engine::Time::FrameCount(), 0) << c.line;
    }
}

// These lines are well formed, and only the loaded scene shows what is wrong with them. They are
// therefore found at run time, after the lines before them have taken effect.
TEST_F(ScriptDriverTest, ProblemsFoundWhileRunningNameTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"click /Canvas/Nope", "no object \"/Canvas/Nope\""},
        {"click Twin", "2 objects are named \"Twin\""},
        {"click /Canvas/Count", "has no Button"},
        {"call /Nope#DemoSpinner.Click", "no object \"/Nope\""},
        {"call /Canvas#DemoSpinner.Click", "no DemoSpinner on \"/Canvas\""},
        {"call PointerTrace.Aim /Nope", "no object \"/Nope\""},
        {"get active:Twin", "2 objects are named"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("boot\nstep 2\n") + c.line + "\nstep 100\n"), ScriptDriver::kExitScriptError)
            << c.line;
        EXPECT_EQ(output.rfind("script error line 3: ", 0), 0u) << c.line << " -> " << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.line << " -> " << output;
        EXPECT_EQ(engine::Time::FrameCount(), 2) << "the lines before ran, the ones after did not";
        // Brings the frame count back to 0, so the next case can expect exactly 2 again.
        engine::Engine::Reset();
    }
}

TEST_F(ScriptDriverTest, WaitCountsWholeFramesOfGameTime) {
    struct Case {
        float timeScale;
        const char* seconds;
        long frames;
    };
    // A frame is 1/60 s of game time at scale 1, and a partial frame is rounded up: 0.51 s is 30.6
    // frames, so 31. At scale 0.5 a frame brings half as much, so 0.5 s takes 60.
    const Case cases[] = {{1.0f, "0.5", 30}, {1.0f, "0.51", 31}, {1.0f, "0", 0}, {1.0f, "1", 60}, {0.5f, "0.5", 60}};
    for (const Case& c : cases) {
        engine::Engine::Reset();
        engine::Time::SetTimeScale(c.timeScale);
        ASSERT_EQ(Run(std::string("wait ") + c.seconds + "\n"), ScriptDriver::kExitPassed);
        EXPECT_EQ(engine::Time::FrameCount(), c.frames) << c.seconds << " s at scale " << c.timeScale;
    }
}

// The condition is tested before the first step and again after the steps, which is why one that
// already holds costs no frame.
TEST_F(ScriptDriverTest, UntilStepsUntilItHoldsOrTheLimit) {
    // 60 degrees a second from 0: 30 degrees after 30 frames.
    EXPECT_EQ(Run("boot\nuntil DemoSpinner.angle >= 30\n"), ScriptDriver::kExitPassed);
    EXPECT_EQ(engine::Time::FrameCount(), 30);
    engine::Engine::Reset();
    EXPECT_EQ(Run("boot\nuntil count:DemoSpinner == 1\n"), ScriptDriver::kExitPassed);
    EXPECT_EQ(engine::Time::FrameCount(), 0) << "a condition that holds already takes no frame";
    engine::Engine::Reset();
    // The trailing 0.5 is the time limit in seconds. It runs out after 30 frames and counts as one
    // failed check, not as a script error.
    EXPECT_EQ(Run("boot\nuntil DemoSpinner.clicks == 1 0.5\n"), ScriptDriver::kExitFailed);
    EXPECT_EQ(engine::Time::FrameCount(), 30);
    EXPECT_EQ(output, "FAIL line 2: DemoSpinner.clicks = 0 (expected == 1 within 0.5 s)\n0 passed, 1 failed\n");
}

TEST_F(ScriptDriverTest, PointerCommandsClickThroughTheInterface) {
    // A click needs the press and the release on the button. The first two presses give one click
    // each, the second even though no frame lies between down and up. The third starts at 0.05 and
    // only ends over Go, so the total stays 2.
    ASSERT_EQ(Run("boot\nstep 1\n"
                  "press 0.5 0.5\nstep 1\nrelease\nstep 1\n"                          // on Go, at the screen centre
                  "press 0.5 0.5\nrelease\nstep 2\n"                                  // down and up between two frames
                  "press 0.05 0.05\nstep 1\nmove 0.5 0.5\nstep 1\nrelease\nstep 1\n"  // starts off the button
                  "expect DemoSpinner.clicks == 2\n"),
              ScriptDriver::kExitPassed)
        << output;
    // Pointer commands take fractions of the screen: 0.5 of a width of 540 is 270.
    EXPECT_EQ(On<PointerTrace>("/Spinner").samples.back().x, 270.0f);
}

TEST_F(ScriptDriverTest, DragPressesMovesAcrossAndReleasesAtMidHeight) {
    // The trace holds one sample a frame: index 0 is from `step 1`, 1 the press, 2 to 4 the moves
    // and 5 the release.
    ASSERT_EQ(Run("boot\nstep 1\ndrag 0.2 0.8 0.05\n"), ScriptDriver::kExitPassed);
    const auto& samples = On<PointerTrace>("/Spinner").samples;
    // One frame for the press, three moves (0.05 s), one for the release.
    ASSERT_EQ(samples.size(), 6u);
    EXPECT_TRUE(samples[1].down);
    EXPECT_FLOAT_EQ(samples[1].x, 108.0f);
    EXPECT_FLOAT_EQ(samples[1].y, 480.0f);
    EXPECT_TRUE(samples[2].held && !samples[2].down);
    // The drag goes from 108 to 432 in three equal moves of 108, so the samples read 216, 324 and
    // 432.
    EXPECT_FLOAT_EQ(samples[2].x, 216.0f);
    EXPECT_FLOAT_EQ(samples[4].x, 432.0f);
    EXPECT_TRUE(samples[5].up && !samples[5].held);
    EXPECT_FLOAT_EQ(samples[5].x, 432.0f);
}

TEST_F(ScriptDriverTest, ClickCountsAPassOrAFailure) {
    // Clicking Go and the final `expect` pass, and Locked fails in between. The last check still
    // runs, so a failed click does not end the script.
    EXPECT_EQ(Run("boot\nclick Go\nclick /Canvas/Locked\nexpect DemoSpinner.clicks == 1\n"), ScriptDriver::kExitFailed);
    EXPECT_EQ(output,
              "FAIL line 3: click /Canvas/Locked: the button is hidden, disabled or not interactable\n"
              "2 passed, 1 failed\n");
    // Go itself stays active here; switching off its parent canvas is enough to make the click
    // fail.
    EXPECT_EQ(Run("boot\ncall /Canvas#GameObject.SetActive 0\nclick Go\n"), ScriptDriver::kExitFailed);
}

TEST_F(ScriptDriverTest, CallPassesEachKindOfArgument) {
    // The arguments cover a number, no argument, a quoted string, an object path and a flag. The
    // object is looked up by path, since the bare name Twin would match two objects.
    ASSERT_EQ(Run("boot\n"
                  "call Spinner#DemoSpinner.SetSpeed 12.5\n"
                  "call DemoSpinner.Click\n"
                  "call PointerTrace.Note \"two words\"\n"
                  "call PointerTrace.Aim /Group/Twin\n"
                  "call /Group#GameObject.SetActive 0\n"
                  "call /Canvas/Go#Button.Click\n"),
              ScriptDriver::kExitPassed)
        << output;
    // A click flips the sign of the speed, so two clicks go from 12.5 to -12.5 and back. One comes
    // from the direct call, the other through Go's onClick list.
    EXPECT_FLOAT_EQ(On<DemoSpinner>("/Spinner").degreesPerSecond, 12.5f);  // reversed by both clicks
    EXPECT_EQ(On<DemoSpinner>("/Spinner").Clicks(), 2);
    EXPECT_EQ(On<PointerTrace>("/Spinner").note, "two words");
    EXPECT_EQ(On<PointerTrace>("/Spinner").aimedAt, "Twin");
    EXPECT_FALSE(engine::SceneManager::FindByPath("/Group")->ActiveSelf());
}

TEST_F(ScriptDriverTest, StoreWritesTheSaveStore) {
    ASSERT_EQ(Run("store int Coin 1500\nstore float Volume 0.25\nstore bool Sound 0\nseed 9\n"),
              ScriptDriver::kExitPassed);
    EXPECT_EQ(engine::SaveStore::LoadInt("Coin"), 1500);
    EXPECT_EQ(engine::SaveStore::LoadFloat("Volume"), 0.25f);
    EXPECT_EQ(engine::SaveStore::LoadBool("Sound"), false);
}

TEST_F(ScriptDriverTest, ScreenshotsGoThroughTheHostIntoTheirFolder) {
    // The host has no saveScreenshot callback yet, which counts as a failed check rather than a
    // script error.
    EXPECT_EQ(Run("screenshot a.png\n"), ScriptDriver::kExitFailed);
    EXPECT_NE(output.find("FAIL line 1: screenshot a.png: no renderer is running"), std::string::npos);

    std::vector<std::filesystem::path> written;
    host.screenshotDir = "shots";
    host.saveScreenshot = [&written](const std::filesystem::path& path) {
        written.push_back(path);
        // The callback returns an error text, and an empty string means that the picture was
        // saved.
        return path.filename() == "bad.png" ? std::string("disk full") : std::string();
    };
    EXPECT_EQ(Run("screenshot a.png\nscreenshot /tmp/abs.png\nscreenshot bad.png\n"), ScriptDriver::kExitFailed);
    // Relative names are placed under screenshotDir, while an absolute path is passed on
    // unchanged.
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{"shots/a.png", "/tmp/abs.png", "shots/bad.png"}));
    // A saved screenshot adds no pass, hence 0 passed although two succeeded. Comparing just the
    // ending leaves open what is printed for those two.
    EXPECT_TRUE(EndsWith(output, "FAIL line 3: screenshot shots/bad.png: disk full\n0 passed, 1 failed\n")) << output;
    std::filesystem::remove_all("shots");
}

TEST_F(ScriptDriverTest, AddedCommandsSlotIntoTheTable) {
    std::ostringstream out;
    ScriptDriver driver(host, out);
    EXPECT_FALSE(driver.HasCommand("gift"));
    std::vector<std::string> shown;
    // The factory runs while the script is parsed and checks the arguments there; the action it
    // returns does the work when the line is reached. `kind` is copied into the action so that it
    // does not depend on `line` later, while `shown` and `driver` are held by reference and must
    // outlive the run.
    driver.AddCommand("gift", [&shown, &driver](const app::ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(1, 1, "gift show|fail");
        return [&shown, &driver, kind = line.Argument(0)] {
            shown.push_back(kind);
            driver.Pass();
        };
    });
    // Both lines pass: "fail" is just a recorded word here, and the action calls Pass whatever its
    // argument is.
    EXPECT_EQ(driver.Run("gift show\ngift fail\n"), ScriptDriver::kExitPassed);
    EXPECT_EQ(shown, (std::vector<std::string>{"show", "fail"}));
    EXPECT_EQ(out.str(), "2 passed, 0 failed\n");
    // Without its argument the line is rejected by RequireArguments, so an added command reports
    // misuse like a built-in one.
    EXPECT_EQ(driver.Run("gift\n"), ScriptDriver::kExitScriptError);
}

TEST_F(ScriptDriverTest, BadContentStopsWithTheContentMessage) {
    // The scene is valid JSON, but DemoSpinner has no field "speed". The fault lies in the
    // content, so it gets its own exit code and prefix, with the number of the script line that
    // loaded it.
    WriteContent("scenes/Broken.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "DemoSpinner", "speed": 3}]}]})");
    EXPECT_EQ(Run("step 1\nload Broken\nstep 1\n"), ScriptDriver::kExitContentError);
    EXPECT_TRUE(output.starts_with("content error line 2: ")) << output;
    EXPECT_NE(output.find("Broken.json"), std::string::npos) << output;
    EXPECT_NE(output.find("speed"), std::string::npos) << output;
}

}  // namespace
}  // namespace app_tests
