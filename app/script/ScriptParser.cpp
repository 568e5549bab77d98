/*
 * Cuts script text into lines and each line into words in one forward pass, with quotes read by a
 * helper that shares the position. Errors start without a line number, and Parse adds it on the
 * way out.
 */
#include "app/script/ScriptParser.h"

#include "app/script/ScriptError.h"

namespace app {
namespace {

// Counting \r as a space lets files with Windows line endings read the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted word starting after the opening quote at `pos`; leaves `pos` after the
// closing quote.
std::string ReadQuoted(std::string_view line, size_t& pos) {
    std::string word;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') return word;
        // Before other characters the backslash stays, so \n in quotes remains two characters.
        if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) {
            word += line[pos++];
            continue;
        }
        word += c;
    }
    throw ScriptError("a quoted word is not closed");
}

}  // namespace

std::vector<std::string> ScriptParser::SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < line.size()) {
        if (IsSpace(line[pos])) {
            ++pos;
            continue;
        }
        if (line[pos] == '#') break;
        std::string word;
        // Quoted and plain parts join into one word: a"b c"d gives ab cd, and "" alone gives an
        // empty word that still counts.
        while (pos < line.size() && !IsSpace(line[pos])) {
            const char c = line[pos++];
            if (c == '"') {
                word += ReadQuoted(line, pos);
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<ScriptLine> ScriptParser::Parse(std::string_view text) {
    // Editors that save UTF-8 with a byte-order mark put one before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    // When no newline is left, end is the text size and start moves past it, which ends the loop.
    // A text ending in a newline yields one more empty line, which is dropped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        try {
            ScriptLine line{number, SplitWords(text.substr(start, end - start))};
            if (!line.words.empty()) lines.push_back(std::move(line));
        } catch (const ScriptError& error) {
            throw ScriptError(error.what(), number);
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace app
