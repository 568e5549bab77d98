/*
 * Checks how script text becomes numbered lines of words, and how a word becomes a number.
 * SplitWords is tried alone on single lines. Parse is then given whole texts, to show which lines
 * survive and which line number each keeps. A quote left open must arrive as a ScriptError
 * carrying its line, while the number parsers report bad text through their return value.
 */
#include <gtest/gtest.h>

#include "app/script/ScriptError.h"
#include "app/script/ScriptParser.h"

using app::ScriptError;
using app::ScriptParser;
using Words = std::vector<std::string>;

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        Words words;
    };
    // A quote may open inside a word, so log:"two words" is the single word log:two words, and ""
    // still counts as a word. A # begins a comment only at the start of a word, which keeps
    // /Canvas#UIManager.Stage whole.
    const Case cases[] = {
        {"step 3", {"step", "3"}},
        {"  \tpress  0.5\t0.25  ", {"press", "0.5", "0.25"}},
        {"expect text:/Canvas/Title == \"Chibi Road\"", {"expect", "text:/Canvas/Title", "==", "Chibi Road"}},
        {"until log:\"two words\" == 1", {"until", "log:two words", "==", "1"}},
        {"get \"say \\\"hi\\\" \\\\\"", {"get", "say \"hi\" \\"}},
        {"expect \"\" == x", {"expect", "", "==", "x"}},
        {"get /Canvas#UIManager.Stage # a comment", {"get", "/Canvas#UIManager.Stage"}},
        {"get \"# not a comment\"", {"get", "# not a comment"}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptParser::SplitWords(c.line), c.words) << c.line;
}

TEST(ScriptParser, KeepsLineNumbersAndDropsBlankLines) {
    const auto lines = ScriptParser::Parse("# header\n\nboot\r\n  \nstep 2\n# end");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, Words{"boot"});
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].Command(), "step");
    EXPECT_EQ(lines[1].Argument(0), "2");
}

TEST(ScriptParser, SkipsAByteOrderMarkBeforeTheFirstLineOnly) {
    // If the three mark bytes stayed, the # would no longer start its word and the header would
    // come back as a command, giving two lines instead of one.
    const auto lines = ScriptParser::Parse("\xEF\xBB\xBF# saved by an editor that marks UTF-8\nboot\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].words, Words{"boot"});
    // Anywhere else the same bytes are part of a word.
    EXPECT_EQ(ScriptParser::Parse("boot\n\xEF\xBB\xBFstep 1")[1].Command(), "\xEF\xBB\xBFstep");
}

TEST(ScriptParser, UnclosedQuoteIsAnErrorOnItsLine) {
    try {
        ScriptParser::Parse("boot\nexpect text:X == \"open\n");
        FAIL() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_NE(std::string(error.what()).find("quoted"), std::string::npos);
    }
}

TEST(ScriptNumbers, AcceptOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool isInt;
        bool isFloat;
    };
    // 99999999999 is above 2147483647, the largest 32-bit int, so it is refused as an int but
    // still fits a double.
    const Case cases[] = {
        {"3", true, true},    {"+3", true, true},    {"-12", true, true},   {"0.5", false, true},
        {"1e3", false, true}, {"", false, false},    {"3x", false, false},  {" 3", false, false},
        {"3 ", false, false}, {"nan", false, false}, {"inf", false, false}, {"99999999999", false, true},
    };
    for (const Case& c : cases) {
        int i = 0;
        double d = 0.0;
        EXPECT_EQ(app::ParseScriptInt(c.text, i), c.isInt) << '"' << c.text << '"';
        EXPECT_EQ(app::ParseScriptFloat(c.text, d), c.isFloat) << '"' << c.text << '"';
    }
}
