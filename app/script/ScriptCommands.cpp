/*
 * Registers the script's commands with a ScriptDriver. Each command is a builder that checks its
 * line's arguments, throwing ScriptError on a bad one, and returns an action that does the work
 * when it is run. Values parsed from the line are captured by copy, while the driver is captured
 * by reference and must outlive the actions. Checks report through the driver's Pass and Fail, so
 * a condition that does not hold is kept apart from a line that is malformed.
 */
#include "app/script/ScriptCommands.h"

#include <array>
#include <cmath>

#include "app/script/ScriptComparison.h"
#include "app/script/ScriptDriver.h"
#include "app/script/ScriptError.h"
#include "app/script/ScriptExpression.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

constexpr float kFrameSeconds = engine::Engine::kHeadlessFrameSeconds;
constexpr float kDefaultUntilSeconds = 30.0f;
// A wait gives up after this many frames in case game time stands still.
constexpr int kWaitFrameLimit = kMaxScriptFrames;
// Sums of 1/60 s steps drift by a few ulps; a whole frame is never lost to that.
constexpr float kTimeSlack = 1e-4f;

// Rounds up, so a part of a frame counts as a whole one: at 1/60 s a frame, 0.51 s is 30.6 frames
// and gives 31. The slack is taken off in frames here, and keeps 0.5 s at 30 if the division lands
// just above it.
int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrameSeconds - kTimeSlack)); }

// Arguments "OP VALUE" (or "~ VALUE TOLERANCE") from `opIndex`, checked against what
// `expression` gives: a triple takes ==, != or ~ and an "x,y,z" value.
ScriptComparison ReadComparison(const ScriptLine& line, int opIndex, const ScriptExpression& expression) {
    // Used by both until and expect, which make sure beforehand that an operator and a value are
    // there.
    const auto op = ScriptComparison::ParseOp(line.Argument(opIndex));
    if (!op) throw ScriptError("unknown comparison \"" + line.Argument(opIndex) + "\" (use == != < <= > >= ~)");
    const std::string& value = line.Argument(opIndex + 1);
    if (expression.IsTriple()) {
        std::array<double, 3> triple{};
        if (!ScriptComparison::ParseTriple(value, triple)) {
            throw ScriptError(expression.Text() + " is a triple: compare it with x,y,z, not \"" + value + "\"");
        }
        // Ordering has no meaning for three numbers at once, so <, <=, > and >= are turned down
        // here, while the script line is being read.
        if (*op != ScriptComparison::Op::Equal && *op != ScriptComparison::Op::NotEqual &&
            *op != ScriptComparison::Op::Near) {
            throw ScriptError(expression.Text() + " is a triple: use ==, != or ~");
        }
    }
    if (*op != ScriptComparison::Op::Near) return ScriptComparison(*op, value);
    if (line.ArgumentCount() <= opIndex + 2) throw ScriptError("~ needs a tolerance after the value");
    const float tolerance = line.FloatArgument(opIndex + 2, "TOLERANCE");
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(tolerance >= 0.0f)) throw ScriptError("TOLERANCE must not be negative");
    return ScriptComparison(*op, value, tolerance);
}

// Arguments ReadComparison took from `opIndex`: three after ~, else two.
int ComparisonArguments(const ScriptLine& line, int opIndex) { return line.Argument(opIndex) == "~" ? 3 : 2; }

// Leaves the bracket open on purpose: expect closes it at once, until first adds " within 30 s".
std::string FailureText(const ScriptExpression& expression, const ScriptValue& actual, const ScriptComparison& check) {
    return expression.Text() + " = " + actual.Display() + " (expected " + check.Describe();
}

// --- scene ---

ScriptDriver::Action Seed(const ScriptLine& line) {
    line.RequireArguments(1, 1, "seed N");
    double value = 0.0;
    // Parsed as a double because it holds each 32-bit whole number exactly, which a float does
    // not. 1.5 differs from its floor and is refused, as is NaN, which is unequal even to itself.
    if (!ParseScriptFloat(line.Argument(0), value) || value < 0.0 || value > 4294967295.0 ||
        value != std::floor(value)) {
        throw ScriptError("N must be a whole number from 0 to 4294967295, not \"" + line.Argument(0) + "\"");
    }
    const auto seed = static_cast<uint32_t>(value);
    return [seed] { engine::Random::Seed(seed); };
}

// The kind picks both the parser and the save call. The value is converted now, so the action
// holds it already typed and a bad VALUE is reported before anything is stored.
ScriptDriver::Action Store(const ScriptLine& line) {
    line.RequireArguments(3, 3, "store int|float|bool KEY VALUE");
    const std::string& kind = line.Argument(0);
    const std::string& key = line.Argument(1);
    if (kind == "int") {
        const int value = line.IntArgument(2, "VALUE");
        return [key, value] { engine::SaveStore::SaveInt(key, value); };
    }
    if (kind == "float") {
        const float value = line.FloatArgument(2, "VALUE");
        return [key, value] { engine::SaveStore::SaveFloat(key, value); };
    }
    if (kind == "bool") {
        const std::string& word = line.Argument(2);
        if (word != "true" && word != "false" && word != "1" && word != "0") {
            throw ScriptError("VALUE of a bool must be true, false, 1 or 0, not \"" + word + "\"");
        }
        const bool value = word == "true" || word == "1";
        return [key, value] { engine::SaveStore::SaveBool(key, value); };
    }
    throw ScriptError("store takes int, float or bool, not \"" + kind + "\"");
}

ScriptDriver::Action LoadScene(const std::string& scene) {
    return [scene] { engine::SceneManager::LoadSceneNow(scene); };
}

// --- time ---

ScriptDriver::Action Wait(ScriptDriver& driver, float seconds) {
    return [&driver, seconds] {
        float elapsed = 0.0f;
        // Counts game time rather than frames, so the number of steps depends on the DeltaTime
        // each one yields. The slack lets sixty steps that add up to 0.99999 finish a wait of 1 s
        // without a 61st; a wait of 0 steps no frame.
        for (int frame = 0; elapsed < seconds - kTimeSlack; ++frame) {
            if (frame >= kWaitFrameLimit) {
                throw ScriptError("game time did not reach " + engine::Log::ToText(seconds) +
                                  " s in ten minutes of frames (time scale " +
                                  engine::Log::ToText(engine::Time::TimeScale()) + ")");
            }
            driver.StepFrames(1);
            elapsed += engine::Time::DeltaTime();
        }
    };
}

ScriptDriver::Action Until(ScriptDriver& driver, const ScriptLine& line) {
    line.RequireArguments(3, 5, "until EXPR OP VALUE [TOLERANCE] [SECONDS]");
    const ScriptExpression expression = ScriptExpression::Parse(line.Argument(0));
    const ScriptComparison check = ReadComparison(line, 1, expression);
    // The comparison's length decides where SECONDS stands. "until X == 5 10" has it at index 3,
    // "until X ~ 5 0.1 10" at index 4.
    const int secondsIndex = 1 + ComparisonArguments(line, 1);
    // RequireArguments lets five arguments through for the sake of ~; with another operator the
    // fifth would otherwise go unnoticed.
    if (line.ArgumentCount() > secondsIndex + 1)
        throw ScriptError("too many arguments: until EXPR OP VALUE [TOLERANCE] [SECONDS]");
    const float limit = line.ArgumentCount() > secondsIndex ? line.SecondsArgument(secondsIndex) : kDefaultUntilSeconds;
    return [&driver, line, expression, check, limit] {
        const int frames = FramesFor(limit);
        // Looks before it steps, so a condition that already holds passes without a frame, and the
        // state after the last step is still checked: a limit of 30 frames means up to 31 looks.
        // Unlike Wait, the limit counts frames, so it runs out even when game time stands still.
        for (int frame = 0;; ++frame) {
            const ScriptValue value = expression.Evaluate(driver.Log());
            if (check.Holds(value)) {
                driver.Pass();
                return;
            }
            if (frame >= frames) {
                driver.Fail(line,
                            FailureText(expression, value, check) + " within " + engine::Log::ToText(limit) + " s)");
                return;
            }
            driver.StepFrames(1);
        }
    };
}

// --- checks ---

std::filesystem::path ScreenshotPath(const ScriptDriver& driver, const std::filesystem::path& file) {
    // An absolute path is used as given, and a relative one stays relative to the working
    // directory when no screenshot folder is set.
    if (file.is_absolute() || driver.Host().screenshotDir.empty()) return file;
    return driver.Host().screenshotDir / file;
}

ScriptDriver::Action Screenshot(ScriptDriver& driver, const ScriptLine& line) {
    line.RequireArguments(1, 1, "screenshot FILE");
    const std::filesystem::path path = ScreenshotPath(driver, line.Argument(0));
    return [&driver, line, path] {
        // Asked when the action runs, not when the line is read; a missing renderer fails this
        // check instead of throwing.
        if (!driver.Host().saveScreenshot) {
            driver.Fail(line, "screenshot " + path.string() + ": no renderer is running (it could not start)");
            return;
        }
        // If the folder cannot be made, the error is dropped here and the result of saving
        // decides. A saved picture calls neither Pass nor Fail.
        std::error_code ignored;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
        const std::string error = driver.Host().saveScreenshot(path);
        if (!error.empty()) driver.Fail(line, "screenshot " + path.string() + ": " + error);
    };
}

}  // namespace

void AddSceneCommands(ScriptDriver& driver) {
    driver.AddCommand("seed", Seed);
    driver.AddCommand("store", Store);
    driver.AddCommand("boot", [&driver](const ScriptLine& line) {
        line.RequireArguments(0, 0, "boot");
        // The scene's name is copied when the line is read, so a later change of bootScene does
        // not affect this action.
        return LoadScene(driver.Host().bootScene);
    });
    driver.AddCommand("load", [](const ScriptLine& line) {
        line.RequireArguments(1, 1, "load SCENE");
        return LoadScene(line.Argument(0));
    });
}

void AddTimeCommands(ScriptDriver& driver) {
    driver.AddCommand("step", [&driver](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(1, 1, "step N");
        const int frames = line.IntArgument(0, "N");
        // Both bounds are checked before an action exists, so a bad count steps no frame at all.
        if (frames < 0) throw ScriptError("N must not be negative");
        if (frames > kMaxScriptFrames) {
            throw ScriptError("N must be at most " + std::to_string(kMaxScriptFrames) + " (ten minutes of frames)");
        }
        return [&driver, frames] { driver.StepFrames(frames); };
    });
    driver.AddCommand("wait", [&driver](const ScriptLine& line) {
        line.RequireArguments(1, 1, "wait SECONDS");
        return Wait(driver, line.SecondsArgument(0));
    });
    driver.AddCommand("until", [&driver](const ScriptLine& line) { return Until(driver, line); });
}

void AddCheckCommands(ScriptDriver& driver) {
    driver.AddCommand("get", [&driver](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(1, 1, "get EXPR");
        const ScriptExpression expression = ScriptExpression::Parse(line.Argument(0));
        // Only the parsed expression is kept; its value is worked out when the action runs, so it
        // shows the state at that point of the script. get prints it and counts as neither a pass
        // nor a failure.
        return [&driver, expression] {
            const std::string shown = expression.Evaluate(driver.Log()).Display();
            driver.Out() << expression.Text() << " = " << shown << "\n";
        };
    });
    driver.AddCommand("expect", [&driver](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(3, 4, "expect EXPR OP VALUE, or expect EXPR ~ VALUE TOLERANCE");
        const ScriptExpression expression = ScriptExpression::Parse(line.Argument(0));
        const ScriptComparison check = ReadComparison(line, 1, expression);
        // Four arguments are right only with ~. "expect X == 5 0.1" gets past RequireArguments and
        // is stopped here, rather than having its tolerance ignored.
        if (line.ArgumentCount() != 1 + ComparisonArguments(line, 1)) {
            throw ScriptError("expect takes EXPR OP VALUE, or EXPR ~ VALUE TOLERANCE");
        }
        return [&driver, line, expression, check] {
            const ScriptValue value = expression.Evaluate(driver.Log());
            if (check.Holds(value)) {
                driver.Pass();
            } else {
                driver.Fail(line, FailureText(expression, value, check) + ")");
            }
        };
    });
    driver.AddCommand("screenshot", [&driver](const ScriptLine& line) { return Screenshot(driver, line); });
}

}  // namespace app
