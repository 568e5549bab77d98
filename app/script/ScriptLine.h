#pragma once

#include <string>
#include <vector>

namespace app {

// One command line of a script: its 1-based line number and its words, the command word
// first. Words are split at spaces; a word in double quotes may hold spaces.
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;

    // The command word ("" for an empty line).
    const std::string& Command() const;
    // Arguments after the command word.
    int ArgumentCount() const { return static_cast<int>(words.size()) - 1; }
    // Argument `index` (0 is the first after the command word); must exist.
    const std::string& Argument(int index) const;
    // Throws ScriptError "usage: USAGE" unless there are min..max arguments.
    void RequireArguments(int minCount, int maxCount, const std::string& usage) const;
    // Argument `index` as a number; throws ScriptError naming `what` when it is not one.
    int IntArgument(int index, const std::string& what) const;
    float FloatArgument(int index, const std::string& what) const;
    // Argument `index` as SECONDS of game time, 0..kMaxScriptSeconds; throws ScriptError
    // otherwise.
    float SecondsArgument(int index) const;
};

// Strict number reading shared by commands and comparisons: the whole text must be the
// number, no spaces, no trailing characters. Floats accept "3", "-0.5", "1e3".
bool ParseScriptInt(const std::string& text, int& value);
bool ParseScriptFloat(const std::string& text, double& value);

}  // namespace app
