/*
 * Turns the words of one script line into checked values: the number readers fetch a word by
 * index, parse it strictly and throw ScriptError with the offending text. Callers check the
 * argument count first, since a missing argument is not reported as a ScriptError.
 */
#include "app/script/ScriptLine.h"

#include <charconv>
#include <cmath>

#include "app/script/ScriptCommands.h"
#include "app/script/ScriptError.h"
#include "engine/core/FloatText.h"

namespace app {

// The static empty string gives the returned reference something that outlives the call.
const std::string& ScriptLine::Command() const {
    static const std::string kNone;
    return words.empty() ? kNone : words.front();
}

const std::string& ScriptLine::Argument(int index) const { return words.at(static_cast<size_t>(index) + 1); }

// An empty line counts as -1 arguments, so it fails even a 0 to 0 check.
void ScriptLine::RequireArguments(int minCount, int maxCount, const std::string& usage) const {
    const int count = ArgumentCount();
    if (count < minCount || count > maxCount) throw ScriptError("usage: " + usage);
}

int ScriptLine::IntArgument(int index, const std::string& what) const {
    int value = 0;
    if (!ParseScriptInt(Argument(index), value)) {
        throw ScriptError(what + " must be a whole number, not \"" + Argument(index) + "\"");
    }
    return value;
}

float ScriptLine::FloatArgument(int index, const std::string& what) const {
    double value = 0.0;
    if (!ParseScriptFloat(Argument(index), value)) {
        throw ScriptError(what + " must be a number, not \"" + Argument(index) + "\"");
    }
    return static_cast<float>(value);
}

float ScriptLine::SecondsArgument(int index) const {
    const float seconds = FloatArgument(index, "SECONDS");
    if (seconds < 0.0f) throw ScriptError("SECONDS must not be negative");
    if (seconds > kMaxScriptSeconds) {
        throw ScriptError("SECONDS must be at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) +
                          " (ten minutes of game time)");
    }
    return seconds;
}

bool ParseScriptInt(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus sign but no plus, so "+7" is read from the 7.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // ptr == end refuses "12px", though value then already holds 12; use it only after true.
    return ec == std::errc() && ptr == end && begin != end;
}

bool ParseScriptFloat(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    // Refusing NaN here matters to SecondsArgument, whose two range comparisons would both let it
    // through.
    return engine::ReadFloatText(begin, end, value) && std::isfinite(value);
}

}  // namespace app
