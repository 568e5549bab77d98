/*
 * Runs a script in two passes: Prepare turns every line into an action through the command map,
 * then Run carries the actions out in order. Actions call back into the driver to step frames and
 * to count passes and failures, and the failure count decides the exit code of a completed run. A
 * failed check lets the run go on; a ScriptError or ContentError ends it.
 */
#include "app/script/ScriptDriver.h"

#include "app/script/ScriptCommands.h"
#include "app/script/ScriptError.h"
#include "app/script/ScriptLogWatch.h"
#include "app/script/ScriptParser.h"
#include "engine/core/ContentError.h"
#include "engine/runtime/Engine.h"

namespace app {

ScriptDriver::ScriptDriver(ScriptHost host, std::ostream& out)
    : host_(std::move(host)), out_(out), log_(std::make_unique<ScriptLogWatch>()) {
    // Commands may keep a reference to this driver in their closures, so it has to stay at one
    // address.
    AddSceneCommands(*this);
    AddTimeCommands(*this);
    AddCheckCommands(*this);
    AddPointerCommands(*this);
    AddCallCommands(*this);
    AddServiceCommands(*this);
}

// Defined here because the header only declares ScriptLogWatch, and unique_ptr needs the complete
// type to delete it.
ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::AddCommand(std::string word, Command command) { commands_[std::move(word)] = std::move(command); }

bool ScriptDriver::HasCommand(const std::string& word) const { return commands_.contains(word); }

void ScriptDriver::Fail(const ScriptLine& line, const std::string& message) {
    ++failed_;
    out_ << "FAIL line " << line.number << ": " << message << "\n";
}

void ScriptDriver::StepFrames(int count) { engine::Engine::Frames(count); }

std::vector<ScriptDriver::PreparedLine> ScriptDriver::Prepare(std::string_view scriptText) const {
    std::vector<PreparedLine> prepared;
    for (const ScriptLine& line : ScriptParser::Parse(scriptText)) {
        const auto command = commands_.find(line.Command());
        if (command == commands_.end()) throw ScriptError("unknown command \"" + line.Command() + "\"", line.number);
        try {
            prepared.push_back({line.number, command->second(line)});
        } catch (const ScriptError& error) {
            // Commands throw without a line number, so the error is thrown again with the line
            // being prepared.
            throw ScriptError(error.what(), line.number);
        }
    }
    return prepared;
}

std::string ScriptDriver::Check(std::string_view scriptText) const {
    try {
        Prepare(scriptText);
    } catch (const ScriptError& error) {
        return "line " + std::to_string(error.Line()) + ": " + error.what();
    }
    return {};
}

int ScriptDriver::Run(std::string_view scriptText) {
    // The counts start over on each run, but state held by the commands, such as the last pointer
    // place, carries on.
    passed_ = 0;
    failed_ = 0;
    int lineNumber = 0;
    try {
        for (const PreparedLine& line : Prepare(scriptText)) {
            lineNumber = line.number;
            line.action();
            // What a line printed is out before the next one runs, so the output of a run
            // that is killed or hangs shows how far it came.
            out_.flush();
        }
    } catch (const ScriptError& error) {
        out_ << "script error line " << (error.Line() != 0 ? error.Line() : lineNumber) << ": " << error.what() << "\n";
        return kExitScriptError;
    } catch (const engine::ContentError& error) {
        out_ << "content error line " << lineNumber << ": " << error.what() << "\n";
        return kExitContentError;
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 ? kExitPassed : kExitFailed;
}

}  // namespace app
