#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A mistake in a scenario script (unknown command, bad number, a path that matches nothing
// or several objects). The driver stops at the first one and reports it with its line;
// `line` is 0 until the driver knows it.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, int line = 0) : std::runtime_error(message), line_(line) {}

    int Line() const { return line_; }

private:
    int line_;
};

}  // namespace app
