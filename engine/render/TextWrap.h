#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks a label's text into the lines that fit the width of its box, the way a reader
// expects: at '\n' always, at spaces where a line would run past the box, and inside a word
// only when the word alone is wider than the box (never inside a UTF-8 character).
class TextWrap {
public:
    // The drawn width of one line, in the same unit as the box width.
    using Measure = std::function<float(std::string_view line)>;

    // The lines of `text` for a box `maxWidth` wide, top line first. The spaces at a break
    // are dropped; spaces inside a line and at the start of a paragraph stay. A line holds at
    // least one character, so a box narrower than one character gets one a line. A box of no
    // width (0 or less) breaks at '\n' only. An empty text is one empty line.
    static std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const Measure& measure);
};

}  // namespace engine
