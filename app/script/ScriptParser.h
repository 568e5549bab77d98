#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptLine.h"

namespace app {

// Splits scenario script text into command lines. One command a line; words are separated
// by spaces or tabs; "double quotes" keep spaces inside a word, also in part of one
// (log:"two words"); inside quotes \" and \\ stand for a quote and a backslash. A word that
// starts with '#' outside quotes starts a comment that runs to the end of the line, so
// "PATH#Type" inside a word is not a comment. Blank and comment-only lines are dropped, and
// a UTF-8 byte-order mark at the very start is skipped.
class ScriptParser {
public:
    // Every command line of `text` with its line number; throws ScriptError (with the
    // line) for a quote that is not closed.
    static std::vector<ScriptLine> Parse(std::string_view text);
    // The words of one line, comments removed; throws ScriptError for an unclosed quote.
    static std::vector<std::string> SplitWords(std::string_view line);
};

}  // namespace app
