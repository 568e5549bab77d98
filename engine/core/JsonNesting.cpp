#include "engine/core/JsonNesting.h"

namespace engine {
namespace {

// Index of the first character after the string that opens at `open` (a '"').
size_t SkipString(std::string_view text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

// Index of the first character after the comment that opens at `open` (a '/'), or `open`
// itself plus one when no comment starts there.
size_t SkipComment(std::string_view text, size_t open) {
    if (open + 1 >= text.size()) return open + 1;
    if (text[open + 1] == '/') {
        const size_t end = text.find('\n', open + 2);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    if (text[open + 1] == '*') {
        const size_t end = text.find("*/", open + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return open + 1;
}

}  // namespace

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (c == '/') {
            i = SkipComment(text, i);
            continue;
        }
        if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) deepest = depth;
            if (deepest > stopAbove) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        ++i;
    }
    return deepest;
}

std::optional<std::string> CheckJsonNesting(std::string_view text, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) <= maxDepth) return std::nullopt;
    return "nested more than " + std::to_string(maxDepth) + " levels deep";
}

}  // namespace engine
