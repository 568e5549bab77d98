#include "app/window/WindowMode.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "app/startup/FrameHooks.h"
#include "app/window/FpsOverlay.h"
#include "app/window/FrameLoop.h"
#include "app/window/WindowInput.h"
#include "engine/audio/Audio.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

constexpr int kFramesPerSecond = 60;
// A stall longer than this (a debugger, a dragged window) counts as one slow frame.
constexpr float kLongestFrameSeconds = 0.25f;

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

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether the window has drawn the frames it was asked to show (`limit` 0: no limit).
bool FramesDone(int limit, long firstFrame) { return limit > 0 && engine::Time::FrameCount() - firstFrame >= limit; }

// One window's game from its first frame to its close. Everything its frames use lives
// here, on the heap: in a browser they run after RunWindowMode has returned (FrameLoop).
class WindowSession {
public:
    WindowSession(SDL_Window* window, const AppOptions& options, WindowPilot pilot, WindowEnded ended)
        : window_(window), options_(options), pilot_(std::move(pilot)), ended_(std::move(ended)), input_(window) {}

    // Opens sound and vibration, loads `bootScene` and starts the frames. Throws
    // ContentError for a boot scene that cannot load.
    void Start(const std::string& bootScene, const std::filesystem::path& contentRoot) {
        input_.SetFeedsPointer(!HasPilot());
        InstallFrameHooks(
            [this] {
                input_.Poll();
                if (pilot_.frame) pilot_.frame();
            },
            true);
        engine::Time::SetTargetFrameRate(kFramesPerSecond);
        // In a window the game follows the machine's real network and opens real addresses;
        // an autopilot plays against the stand-in network, so a machine offline still plays.
        engine::SetReachabilityProbe(!HasPilot());
        engine::Application::SetOpenUrlHeadless(false);
        // Only a window plays sound; without a device the game goes on silently.
        engine::Audio::Open(contentRoot / "audio" / "sounds.json");
        // Vibration where a controller or haptic device can rumble; else none, said once.
        engine::Haptics::Open();
        engine::SceneManager::LoadSceneNow(bootScene);
        fps_.SetShown(options_.showFps);
        last_ = SDL_GetPerformanceCounter();
        firstFrame_ = engine::Time::FrameCount();
    }

    // Runs one frame; false once the window is to close. A scene that cannot load ends the
    // window with the content error's exit code.
    bool Frame() {
        if (input_.QuitRequested() || (pilot_.finished && pilot_.finished()) ||
            FramesDone(options_.quitAfterFrames, firstFrame_)) {
            engine::Log::Info("Window closed after {0} frames.", engine::Time::FrameCount());
            return false;
        }
        while (input_.TakeFpsToggle()) fps_.Toggle();
        const uint64_t start = SDL_GetPerformanceCounter();
        float seconds = static_cast<float>(Seconds(start - last_));
        if (seconds > kLongestFrameSeconds) seconds = kLongestFrameSeconds;
        last_ = start;
        try {
            engine::Engine::Frame(seconds);
        } catch (const engine::ContentError& error) {
            ReportContentError(error);
            return false;
        }
        return true;
    }

    void ReportContentError(const engine::ContentError& error) {
        std::cerr << "chibiroad: content error: " << error.what() << "\n";
        code_ = ExitCode::kContentError;
    }

    // Closes sound, the renderer, the engine and the window; the exit code of the program.
    int Close() {
        engine::Audio::Close();
        engine::Haptics::Close();
        engine::Renderer::Shutdown();
        StopEngine();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        return ended_ ? ended_(code_) : code_;
    }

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
    int code_ = ExitCode::kSuccess;
};

// Starts the session's frames; the exit code when it has closed, which in a browser is
// after this returns (then kSuccess here).
int Play(std::shared_ptr<WindowSession> session, const std::string& bootScene,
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
