#include "engine/render/TextWrap.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Bytes of the UTF-8 character that starts at `at`; a stray or cut-off byte counts as one.
size_t CharLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if ((lead >> 5) == 0x6) length = 2;
    if ((lead >> 4) == 0xE) length = 3;
    if ((lead >> 3) == 0x1E) length = 4;
    size_t taken = 1;
    while (taken < length && at + taken < text.size() &&
           (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

// Bytes of the longest start of `word` that fits, never less than one character.
size_t FittingStart(std::string_view word, float maxWidth, const TextWrap::Measure& measure) {
    size_t fits = CharLength(word, 0);
    while (fits < word.size()) {
        const size_t next = fits + CharLength(word, fits);
        if (measure(word.substr(0, next)) > maxWidth) break;
        fits = next;
    }
    return fits;
}

// Appends the lines of one paragraph (text without '\n').
void BreakParagraph(std::string_view paragraph, float maxWidth, const TextWrap::Measure& measure,
                    std::vector<std::string>& lines) {
    size_t start = 0;
    while (true) {
        // Take whole words while the line from `start` to the word's end still fits.
        size_t end = kNone;
        size_t cursor = start;
        while (true) {
            const size_t wordStart = paragraph.find_first_not_of(' ', cursor);
            if (wordStart == kNone) break;
            const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
            if (measure(paragraph.substr(start, wordEnd - start)) > maxWidth) break;
            end = cursor = wordEnd;
        }
        if (end == kNone) {
            const size_t wordStart = paragraph.find_first_not_of(' ', start);
            if (wordStart == kNone) {  // nothing but spaces
                lines.emplace_back(paragraph.substr(start));
                return;
            }
            // The first word alone is wider than the box: it breaks where it must.
            const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
            end = start + FittingStart(paragraph.substr(start, wordEnd - start), maxWidth, measure);
        }
        lines.emplace_back(paragraph.substr(start, end - start));
        start = paragraph.find_first_not_of(' ', end);
        if (start == kNone) return;
    }
}

}  // namespace

std::vector<std::string> TextWrap::BreakLines(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    const bool wraps = maxWidth > 0.0f && measure;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        if (!wraps || paragraph.empty()) {
            lines.emplace_back(paragraph);
        } else {
            BreakParagraph(paragraph, maxWidth, measure, lines);
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
