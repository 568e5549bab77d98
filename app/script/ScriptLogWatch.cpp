/*
 * Collects log lines through a listener that stays registered from constructor to destructor; a
 * read takes the whole batch.
 */
#include "app/script/ScriptLogWatch.h"

#include "engine/core/Log.h"

namespace app {

ScriptLogWatch::ScriptLogWatch() {
    listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex_);
        unread_.push_back(line);
    });
}

ScriptLogWatch::~ScriptLogWatch() { engine::Log::RemoveListener(listener_); }

bool ScriptLogWatch::ReadContains(const std::string& text) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock keeps the search from holding up threads that log; even lines
        // after a match are gone.
        lines.swap(unread_);
    }
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace app
