#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The game's log: two levels, plain messages or composite formats with numbered
// placeholders ("Rewarded ad paid {0} {1}."). Lines go to standard error and to every
// listener; listeners run on the thread that logs.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    template <typename... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, {ToText(args)...}));
    }
    template <typename... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, {ToText(args)...}));
    }

    // Replaces {0}, {1}, ... with the given texts; "{{" and "}}" are literal braces and a
    // placeholder without an argument is kept as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // Adds a listener and returns its id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Silences standard error (tests and the script driver keep only listeners).
    static void SetEchoToStderr(bool echo);
    // Whether information lines are echoed too (default true); errors always are while the
    // echo is on. Listeners get every line either way.
    static void SetEchoInfo(bool echoInfo);

    // Logs one line. The message is made printable first, for the terminal and listeners
    // alike: control characters become escapes ("\n", "\x1B", "\u009B", also for U+2028
    // and U+2029), bytes that are not UTF-8 become "\xNN", so text from outside cannot forge
    // a line, drive the terminal or cut the line short.
    static void Write(LogLevel level, const std::string& message);

    // Text of a value as the log prints it: floats in their shortest exact form, bools as
    // True/False, a null C string as nothing.
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s != nullptr ? s : ""; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    static std::string ToText(char c) { return std::string(1, c); }
    static std::string ToText(int v) { return std::to_string(v); }
    static std::string ToText(long v) { return std::to_string(v); }
    static std::string ToText(long long v) { return std::to_string(v); }
    static std::string ToText(unsigned v) { return std::to_string(v); }
    static std::string ToText(unsigned long v) { return std::to_string(v); }
    static std::string ToText(unsigned long long v) { return std::to_string(v); }
    static std::string ToText(float v);
    static std::string ToText(double v);
};

}  // namespace engine
