/*
 * Checks how a text is broken into lines for a box of a given width, with a made-up measure of 10
 * units a character so that the breaks can be counted by hand. BreakLines gets the measure as a
 * function, and the second test swaps in another one to show that whole lines are measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextWrap.h"

using engine::TextWrap;

namespace {

// Every character is 10 units wide (a UTF-8 character counts once, whatever its bytes).
float TenPerCharacter(std::string_view line) {
    float width = 0.0f;
    for (const char byte : line) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of
        // "\xC3\xA9" add 10 once.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) width += 10.0f;
    }
    return width;
}

TEST(TextWrap, BreaksAtSpacesToFitTheBoxAndInsideAWordOnlyWhenItMust) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // In "one two three four" the first two words take 70 of 90; "three" would make it 130, and
    // "three four" is 100, so both words move down. After "abcde" fills a line of 50, "fgh ij"
    // would need 60, so "ij" gets its own line.
    const Case cases[] = {
        {"a line that fits stays whole", "OK", 100, {"OK"}},
        {"a line exactly as wide as the box stays whole", "one two", 70, {"one two"}},
        {"words move down where the line would run past", "one two three four", 90, {"one two", "three", "four"}},
        {"the spaces at a break are dropped", "one   two", 50, {"one", "two"}},
        {"spaces inside a line stay", "a  b", 100, {"a  b"}},
        {"a paragraph's leading spaces stay, its trailing ones go", "  ab  ", 100, {"  ab"}},
        {"'\\n' always breaks, an empty paragraph stays", "ab\n\ncd", 100, {"ab", "", "cd"}},
        {"each paragraph wraps on its own", "aa bb\ncc dd", 50, {"aa bb", "cc dd"}},
        {"a word wider than the box breaks where it must", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a long word starts its own line and the rest fills on", "ab abcdefgh ij", 50, {"ab", "abcde", "fgh", "ij"}},
        {"a box narrower than a character holds one a line", "abc", 5, {"a", "b", "c"}},
        {"a UTF-8 character is never cut", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"a box of no width breaks at '\\n' only", "one two\nthree", 0, {"one two", "three"}},
        {"an empty text is one empty line", "", 50, {""}},
        {"a text of spaces stays as written", "   ", 20, {"   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextWrap::BreakLines(c.text, c.width, TenPerCharacter), c.lines);
    }
}

TEST(TextWrap, MeasuresWholeLinesSoKerningAndSpacingCount) {
    // A measure that is not additive: every line costs 15 units more than its characters.
    const auto padded = [](std::string_view line) { return TenPerCharacter(line) + 15.0f; };
    EXPECT_EQ(TextWrap::BreakLines("ab cd", 60, padded), (std::vector<std::string>{"ab", "cd"}));
    // Adding up separately measured pieces would count the 15 several times and break a line that
    // fits exactly.
    EXPECT_EQ(TextWrap::BreakLines("ab cd", 65, padded), (std::vector<std::string>{"ab cd"}));
}

}  // namespace
