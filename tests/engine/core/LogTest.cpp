/*
 * Follows a log message from its format string to its destinations. Placeholders are filled from
 * arguments turned into text, control characters are escaped, and the finished line goes to the
 * registered listeners and to stderr. Listeners and echo settings are shared by the whole process,
 * so tests have to put back what they change. Stderr is captured where the terminal output itself
 * matters.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(Log, FormatFillsNumberedPlaceholders) {
    struct Case {
        std::string_view format;
        std::vector<std::string> args;
        std::string_view expected;
    };
    // Doubled braces are taken in pairs from the left: in "{{{0}}}" the first two give a literal
    // brace, {0} gives v, and the last two give the closing brace. In "{a {0}" the unclosed brace
    // is kept as text and the placeholder after it is still filled.
    const Case cases[] = {
        {"Rewarded ad paid {0} {1}.", {"5", "gems"}, "Rewarded ad paid 5 gems."},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},  // out of order and repeated
        {"{0}{0}", {"x"}, "xx"},
        {"{0}", {"{1}"}, "{1}"},  // argument text is not formatted again
        {"", {"unused"}, ""},
        // Literal braces.
        {"{{0}} is {0}", {"7"}, "{0} is 7"},
        {"}}{{", {}, "}{"},
        {"{{{0}}}", {"v"}, "{v}"},
        // Anything that is not a placeholder with an argument is kept as written.
        {"{0} and {2}", {"a", "b"}, "a and {2}"},
        {"{9}", {}, "{9}"},
        {"{", {}, "{"},
        {"}", {"a"}, "}"},
        {"x{", {"a"}, "x{"},
        {"{0", {"a"}, "{0"},
        {"{}", {"a"}, "{}"},
        {"{x}", {"a"}, "{x}"},
        {"{-1}", {"a"}, "{-1}"},
        {"{ 0}", {"a"}, "{ 0}"},
        {"{0x}", {"a"}, "{0x}"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"{a {0}", {"b"}, "{a b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Format(c.format, c.args), c.expected) << '"' << c.format << '"';
    }
}

TEST(Log, ToTextWritesValuesTheWayTheLogPrintsThem) {
    EXPECT_EQ(Log::ToText(true), "True");
    EXPECT_EQ(Log::ToText(false), "False");
    EXPECT_EQ(Log::ToText(0.1f), "0.1");  // shortest form, not 0.100000001
    EXPECT_EQ(Log::ToText(1.0f), "1");
    EXPECT_EQ(Log::ToText(-2.5), "-2.5");
    EXPECT_EQ(Log::ToText('c'), "c");
    EXPECT_EQ(Log::ToText(-7L), "-7");
    // Larger than the 32-bit signed maximum of 2147483647, so passing the value through an int
    // would change it.
    EXPECT_EQ(Log::ToText(3000000000ULL), "3000000000");
    // The cast picks the C string form. A null pointer has to be caught there, because building a
    // std::string from one is undefined.
    EXPECT_EQ(Log::ToText(static_cast<const char*>(nullptr)), "");
}

// Keeps these tests' lines off the terminal. TearDown runs even after a failed assertion, so the
// echo is back on for the tests that capture stderr.
class LogListenerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
};

TEST_F(LogListenerTest, ListenersReceiveEveryLineUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> first;
    std::vector<std::string> second;
    // The listeners hold references to the local vectors, so both must be removed before the test
    // returns.
    const int a = Log::AddListener([&](LogLevel level, const std::string& line) { first.emplace_back(level, line); });
    const int b = Log::AddListener([&](LogLevel, const std::string& line) { second.push_back(line); });
    EXPECT_NE(a, b);

    Log::Info("{0} chibis, boosted {1}, speed {2}", 12, true, 0.25f);
    Log::Error("no such gate {0}", "blue");
    Log::Info("plain {0} with no argument");
    Log::RemoveListener(a);
    Log::Info("only the second sees this");
    Log::RemoveListener(b);
    Log::Info("nobody sees this");

    const std::vector<std::pair<LogLevel, std::string>> expectedFirst = {
        {LogLevel::Info, "12 chibis, boosted True, speed 0.25"},
        {LogLevel::Error, "no such gate blue"},
        {LogLevel::Info, "plain {0} with no argument"},
    };
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, (std::vector<std::string>{"12 chibis, boosted True, speed 0.25", "no such gate blue",
                                                "plain {0} with no argument", "only the second sees this"}));
}

TEST_F(LogListenerTest, ListenerMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    int id = 0;
    // The callback captures id by reference and runs only after the assignment, so it sees the
    // real number. It removes itself while the logger is still delivering the line, and the second
    // message shows that the removal took effect.
    id = Log::AddListener([&](LogLevel, const std::string&) {
        ++calls;
        Log::RemoveListener(id);
    });
    Log::Info("once");
    Log::Info("twice");
    EXPECT_EQ(calls, 1);
}

TEST(LogEcho, WithoutInformationLinesOnlyErrorsReachTheTerminalAndListenersHearBoth) {
    std::vector<std::string> heard;
    const int id = Log::AddListener([&](LogLevel, const std::string& line) { heard.push_back(line); });
    Log::SetEchoInfo(false);
    // Google Test allows one stderr capture at a time, so each must be collected before the next
    // begins.
    testing::internal::CaptureStderr();
    Log::Info("chibi : 3 gate : 4");
    Log::Error("gate section without enemies");
    const std::string quiet = testing::internal::GetCapturedStderr();
    Log::SetEchoInfo(true);
    testing::internal::CaptureStderr();
    Log::Info("result value 7 | 3");
    const std::string verbose = testing::internal::GetCapturedStderr();
    Log::RemoveListener(id);

    // Error lines carry a prefix on the terminal and information lines do not.
    EXPECT_EQ(quiet, "[error] gate section without enemies\n");
    EXPECT_EQ(verbose, "result value 7 | 3\n");
    // Two lines were sent with information echo off and one with it on; the switch affects the
    // terminal, not the listeners.
    EXPECT_EQ(heard.size(), 3u);
}

// Text from outside (a push message's title, a file name) reaches the log as it came; each
// message must stay one printable line for the terminal and the listeners alike.
TEST(LogEcho, OutsideTextBecomesOnePrintableLine) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        // A std::string rather than a C string, because one case carries a NUL in the middle and
        // everything after it must survive.
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {"forged line", "hello\n[error] Progress lost", "hello\\n[error] Progress lost"},
        {"carriage return, tab", "a\rb\tc", "a\\rb\\tc"},
        {"terminal escape", "\x1b[2J\x1b]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
        {"NUL keeps the rest", "cut\0here"s, "cut\\x00here"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"C1 control as UTF-8",
         "a\xc2\x9b"
         "31m",
         "a\\u009B31m"},
        {"line separator",
         "a\xe2\x80\xa8"
         "b",
         "a\\u2028b"},
        {"not UTF-8", "a\x9b\xff", "a\\x9B\\xFF"},
        {"cut-off sequence", "a\xe3\x81", "a\\xE3\\x81"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"valid UTF-8 kept",
         "Ch\xc3\xaf"
         "bi \xe3\x81\xa1 \xf0\x9f\x8f\x83",
         "Ch\xc3\xaf"
         "bi \xe3\x81\xa1 \xf0\x9f\x8f\x83"},
        {"plain text kept", "Title: New stage {0} \\n", "Title: New stage {0} \\n"},
    };
    std::vector<std::string> heard;
    const int id = Log::AddListener([&](LogLevel, const std::string& line) { heard.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        testing::internal::CaptureStderr();
        // The text goes in as an argument, not as the format, so braces inside it are left alone.
        Log::Error("{0}", c.text);
        const std::string echoed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.printed);
        EXPECT_EQ(echoed, "[error] " + c.printed + "\n");
    }
    Log::RemoveListener(id);
}

}  // namespace
}  // namespace engine
