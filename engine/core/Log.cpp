/*
 * Formats log lines and hands them to standard error and the registered listeners. Text flows from
 * ToText through Format to Write, which reads the echo switches and listener list from one shared
 * state. A mutex guards that state, so listeners and switches may change while other threads log.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    bool echoInfo = true;
};

// Built on first use, so logging also works while other files' static objects are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

template <typename T>
std::string ShortestText(T v) {
    // to_chars writes no terminating null, so the string is cut at the end pointer it returns.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string Log::ToText(float v) { return ShortestText(v); }
std::string Log::ToText(double v) { return ShortestText(v); }

// Makes a single pass over the format, so braces inside an argument's text are copied and not
// expanded again.
std::string Log::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders: "{{0}}" comes out as "{0}" even when an
        // argument 0 exists.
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
                // The number must fill the braces and index an existing argument. With two
                // arguments "{1}" is replaced, while "{2}" and "{1x}" fall through and are copied
                // character by character.
                if (parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size() &&
                    index >= 0 && static_cast<size_t>(index) < args.size()) {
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

// An id that is not in the list removes nothing.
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

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::vector<Listener> listeners;
    bool echo = false;
    {
        std::lock_guard lock(s.mutex);
        echo = s.echo && (level == LogLevel::Error || s.echoInfo);
        listeners.reserve(s.listeners.size());
        // Listeners are copied so they can run after the lock is released: one that logs or
        // changes the list would otherwise lock the same mutex twice. A listener removed by
        // another thread meanwhile can still receive this line.
        for (const auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    if (echo) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", message.c_str());
    }
    for (const auto& listener : listeners) listener(level, message);
}

}  // namespace engine
