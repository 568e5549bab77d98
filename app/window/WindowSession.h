#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/startup/AppOptions.h"
#include "app/window/FpsOverlay.h"
#include "app/window/WindowInput.h"
#include "app/window/WindowMode.h"

struct SDL_Window;

namespace engine {
class ContentError;
}

namespace app {

// One window's game from its first frame to its close. Everything its frames use lives
// here, on the heap: in a browser they run after RunWindowMode has returned (FrameLoop).
class WindowSession {
public:
    WindowSession(SDL_Window* window, const AppOptions& options, WindowPilot pilot, WindowEnded ended);

    // Opens sound and vibration, loads `bootScene` and readies the frames. Throws
    // ContentError for a boot scene that cannot load.
    void Start(const std::string& bootScene, const std::filesystem::path& contentRoot);
    // Runs one frame; false once the window is to close. A scene that cannot load ends the
    // window with the content error's exit code.
    bool Frame();
    // Says what the error is and makes the content error's exit code the window's.
    void ReportContentError(const engine::ContentError& error);
    // Closes sound, the renderer, the engine and the window; the exit code of the program.
    int Close();

private:
    bool HasPilot() const { return static_cast<bool>(pilot_.frame); }

    SDL_Window* window_;
    AppOptions options_;
    WindowPilot pilot_;
    WindowEnded ended_;
    WindowInput input_;
    FpsOverlay fps_;
    uint64_t last_ = 0;
    long firstFrame_ = 0;
    int code_;
};

}  // namespace app
