#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace app {

// Keeps the log lines written while it exists, for the driver's "log:TEXT" expression.
// Each read looks at the lines written since the previous read and then forgets them.
// Lines may arrive from any thread.
class ScriptLogWatch {
public:
    ScriptLogWatch();
    ~ScriptLogWatch();
    ScriptLogWatch(const ScriptLogWatch&) = delete;
    ScriptLogWatch& operator=(const ScriptLogWatch&) = delete;

    // True when a line containing `text` was written since the last read.
    bool ReadContains(const std::string& text);

private:
    std::mutex mutex_;
    std::vector<std::string> unread_;
    int listener_ = 0;
};

}  // namespace app
