/*
 * Turns log calls into single printable lines and hands them to standard error and to the
 * registered listeners. The templated calls in the header make each argument a text, Format places
 * those texts in the message, and Write escapes the result before it is shown. The listener list
 * and the two echo switches live in one shared state behind a mutex; Write copies what it needs
 * under the lock and does its output after releasing it.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <mutex>

#include "engine/core/FloatText.h"

namespace engine {
namespace {

// The mutex guards the other fields. nextId only counts up from 1, so the id of a removed listener
// is not given to a later one.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    bool echoInfo = true;
};

// Built on first use, so code that logs while other globals are still being constructed finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

// Length of the valid UTF-8 sequence that starts at text[i] (overlong forms and surrogates
// are not valid), or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    // Bounds for the second byte, narrowed for four lead bytes: after E0 it must be at least A0
    // and after F0 at least 90, or the form is overlong; after ED it stops at 9F, short of the
    // surrogates; after F4 it stops at 8F, so nothing passes U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// The code point of a valid sequence of two or three bytes.
unsigned CodePoint(std::string_view sequence) {
    const auto byte = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(sequence[k])); };
    // The bytes C2 9B give (0x02 << 6) | 0x1B = 0x9B.
    if (sequence.size() == 2) return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
}

// C1 controls (a terminal may read U+009B as an escape) and the Unicode line separators.
bool IsInvisibleBreakOrControl(std::string_view sequence) {
    if (sequence.size() != 2 && sequence.size() != 3) return false;
    const unsigned code = CodePoint(sequence);
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string Hex(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void AppendEscapedControl(std::string& out, unsigned char c) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += Hex("\\x%02X", c);
}

bool IsPlainAscii(std::string_view text) {
    for (const char c : text) {
        // Holds whether char is signed or not: a byte from 0x80 up is either negative, and so
        // below 0x20, or above 0x7E.
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

// One message, one printable line: text from outside (a push message, a file name) cannot
// start a forged log line, drive the terminal or cut the line short. Control characters
// become escapes ("\n", "\x1B", "\u009B"), bytes that are not UTF-8 become "\xNN"; valid
// UTF-8 is kept as it is.
std::string Printable(const std::string& message) {
    if (IsPlainAscii(message)) return message;
    std::string out;
    out.reserve(message.size() + 16);
    size_t i = 0;
    while (i < message.size()) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) AppendEscapedControl(out, c);
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(message, i);
        if (length == 0) {
            // Only this one byte is escaped and the next is examined afresh, so a letter after a
            // broken lead byte is kept: the bytes C3 41 become "\xC3A".
            out += Hex("\\x%02X", c);
            ++i;
            continue;
        }
        const std::string_view sequence(message.data() + i, length);
        if (IsInvisibleBreakOrControl(sequence)) out += Hex("\\u%04X", CodePoint(sequence));
        else out += sequence;
        i += length;
    }
    return out;
}

}  // namespace

std::string Log::ToText(float v) { return ShortestFloatText(v); }
std::string Log::ToText(double v) { return ShortestFloatText(v); }

std::string Log::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are taken first, so "{{0}}" comes out as "{0}" and not as an argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                int index = 0;
                const auto digits = format.substr(i + 1, close - i - 1);
                const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must be a usable index. "{1x}" stops parsing
                // early, "{-1}" is negative and "{7}" with two arguments is out of range; each
                // falls through and is copied as written, starting with its brace.
                if (parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size() && index >= 0 &&
                    static_cast<size_t>(index) < args.size()) {
                    out += args[static_cast<size_t>(index)];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoInfo(bool echoInfo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echoInfo = echoInfo;
}

void Log::Write(LogLevel level, const std::string& raw) {
    const std::string message = Printable(raw);
    auto& s = State();
    std::vector<Listener> listeners;
    bool echo = false;
    {
        // Listeners are copied here and called after the lock is released: the mutex is not
        // recursive, so a listener that logs, or adds or removes listeners, would otherwise block
        // on it. In return, a listener removed by another thread meanwhile can still get this
        // line.
        std::lock_guard lock(s.mutex);
        echo = s.echo && (level == LogLevel::Error || s.echoInfo);
        listeners.reserve(s.listeners.size());
        for (const auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    if (echo) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", message.c_str());
    }
    for (const auto& listener : listeners) listener(level, message);
}

}  // namespace engine
