#include "app/window/WindowMode.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "app/window/FrameLoop.h"
#include "app/window/WindowSession.h"
#include "engine/core/ContentError.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// On Linux desktops a window needs an X11 or Wayland display; elsewhere SDL_Init decides.
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#else
    return true;
#endif
}

// SDL's drivers that draw into memory only. SDL falls back to them when no display answers
// (a DISPLAY naming a display nobody serves), which leaves a game running with no window;
// chosen on purpose through SDL_VIDEODRIVER (as the tests do), they are taken as asked.
bool FellBackToOffscreen() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

// "DISPLAY=:99" or "WAYLAND_DISPLAY=wayland-1", the display the player asked for.
std::string DisplaysNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (!named.empty()) named += " or ";
        named += std::string(variable) + "=" + value;
    }
    return named;
}

int NoDisplay(const std::string& detail, bool piloted) {
    std::cerr << "chibiroad: cannot open a window (" << detail << ").\n"
              << "To run without a display use: chibiroad "
              << (piloted ? "--bot --headless" : "--headless --script FILE") << "\n";
    return ExitCode::kFailed;
}

// Opens the window and its renderer; nullptr (with the renderer shut) on failure.
SDL_Window* OpenWindow() {
    SDL_Window* window =
        SDL_CreateWindow("Chibi Road", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine::Screen::kDefaultWidth,
                         engine::Screen::kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) return nullptr;
    if (!engine::Renderer::InitWindow(window)) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

// Starts the session's frames; the exit code when it has closed, which in a browser is
// after this returns (then kSuccess here).
int Play(const std::shared_ptr<WindowSession>& session, const std::string& bootScene,
         const std::filesystem::path& contentRoot) {
    try {
        session->Start(bootScene, contentRoot);
    } catch (const engine::ContentError& error) {
        session->ReportContentError(error);
        return session->Close();
    }
    auto code = std::make_shared<int>(ExitCode::kSuccess);
    RunFrameLoop([session] { return session->Frame(); }, [session, code] { *code = session->Close(); });
    return *code;
}

}  // namespace

int RunWindowMode(const AppOptions& options, WindowPilot pilot, WindowEnded ended) {
    const bool piloted = static_cast<bool>(pilot.frame);
    if (!HasDisplay()) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set", piloted);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string detail = SDL_GetError();
        return NoDisplay("SDL video: " + detail, piloted);
    }
    if (FellBackToOffscreen()) {
        SDL_Quit();
        return NoDisplay("no display answers at " + DisplaysNamed(), piloted);
    }
    const std::filesystem::path contentRoot = FindContentFolder(options);
    std::string bootScene;
    if (const int code = StartEngineOrReport(options, contentRoot, bootScene, std::cerr, "chibiroad: ");
        code != ExitCode::kSuccess) {
        SDL_Quit();
        return code;
    }
    SDL_Window* window = OpenWindow();
    if (window == nullptr) {
        const std::string detail = SDL_GetError();
        StopEngine();
        SDL_Quit();
        return NoDisplay("window: " + detail, piloted);
    }
    return Play(std::make_shared<WindowSession>(window, options, std::move(pilot), std::move(ended)), bootScene,
                contentRoot);
}

}  // namespace app
