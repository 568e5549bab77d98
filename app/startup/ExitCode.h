#pragma once

namespace app {

// What chibiroad's exit status means, in every mode; --help lists the same.
struct ExitCode {
    static constexpr int kSuccess = 0;
    // A script's check failed, or there is no display for the window.
    static constexpr int kFailed = 1;
    // Bad options or a script error.
    static constexpr int kBadInput = 2;
    // The content (scenes, templates, art recipes, app.json) cannot be used.
    static constexpr int kContentError = 3;
    // The autopilot's runs were played, but their progress could not be saved.
    static constexpr int kProgressNotSaved = 4;
};

}  // namespace app
