#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/script/ScriptHost.h"
#include "app/script/ScriptLine.h"
#include "app/startup/ExitCode.h"

namespace app {

class ScriptLogWatch;

// Runs scenario scripts: one command a line, frames of exactly 1/60 s through the engine's
// frame loop (the caller installs the frame hooks). Checks (expect, until, click) count one
// pass or one failure each; a failure prints "FAIL line L: ..." and the script goes on. The
// run ends with "N passed, M failed". A script error (unknown command, bad argument, a path
// that matches nothing or several objects) stops the run with "script error line L: ...".
// Every line is checked before the first one runs, so a typo on the last line costs no frames.
class ScriptDriver {
public:
    using Action = std::function<void()>;
    // Reads one command line's arguments and returns what running it does. Throws
    // ScriptError for arguments it cannot use.
    using Command = std::function<Action(const ScriptLine& line)>;

    static constexpr int kExitPassed = ExitCode::kSuccess;
    static constexpr int kExitFailed = ExitCode::kFailed;
    static constexpr int kExitScriptError = ExitCode::kBadInput;
    static constexpr int kExitContentError = ExitCode::kContentError;

    // Starts with the built-in commands; `out` receives every line the driver prints and
    // must outlive the driver.
    ScriptDriver(ScriptHost host, std::ostream& out);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Adds or replaces the command `word` (service commands slot in here).
    void AddCommand(std::string word, Command command);
    bool HasCommand(const std::string& word) const;

    // Runs a whole script. Returns kExitPassed when no check failed, kExitFailed when one
    // did, kExitScriptError for a script error and kExitContentError when a scene could not
    // be loaded (the message names file, path and field).
    int Run(std::string_view scriptText);
    // Checks every line as Run does before its first frame, running none: the text of the
    // script error ("line L: ...") or an empty string when the script is well formed.
    std::string Check(std::string_view scriptText) const;
    int Passed() const { return passed_; }
    int Failed() const { return failed_; }

    // --- used by commands ---
    void Pass() { ++passed_; }
    // Counts a failure and prints "FAIL line L: MESSAGE".
    void Fail(const ScriptLine& line, const std::string& message);
    // Runs `count` headless frames.
    void StepFrames(int count);
    std::ostream& Out() { return out_; }
    ScriptLogWatch& Log() { return *log_; }
    const ScriptHost& Host() const { return host_; }

private:
    struct PreparedLine {
        int number;
        Action action;
    };
    std::vector<PreparedLine> Prepare(std::string_view scriptText) const;

    ScriptHost host_;
    std::ostream& out_;
    std::unique_ptr<ScriptLogWatch> log_;
    std::map<std::string, Command, std::less<>> commands_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace app
