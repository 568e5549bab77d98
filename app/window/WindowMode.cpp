#include "app/window/WindowMode.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include <SDL.h>

#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "app/startup/FrameHooks.h"
#include "app/window/FpsOverlay.h"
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

int NoDisplay(const std::string& detail, const WindowPilot* pilot) {
    std::cerr << "chibiroad: cannot open a window (" << detail << ").\n"
              << "To run without a display use: chibiroad "
              << (pilot != nullptr ? "--bot --headless" : "--headless --script FILE") << "\n";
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

// Sleeps away what is left of this frame's share of a second at the target frame rate.
void PaceFrame(uint64_t frameStart) {
    const int fps = engine::Time::TargetFrameRate();
    if (fps <= 0) return;
    const double left = 1.0 / fps - Seconds(SDL_GetPerformanceCounter() - frameStart);
    if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000.0));
}

// Whether the window has drawn the frames it was asked to show (`limit` 0: no limit).
bool FramesDone(int limit, long firstFrame) { return limit > 0 && engine::Time::FrameCount() - firstFrame >= limit; }

// Runs frames until the window closes, or `frameLimit` frames (0: no limit) have been drawn.
// Throws ContentError for a scene that cannot load.
void RunFrames(WindowInput& input, FpsOverlay& fps, const WindowPilot* pilot, int frameLimit) {
    uint64_t last = SDL_GetPerformanceCounter();
    const long firstFrame = engine::Time::FrameCount();
    while (!input.QuitRequested() && !(pilot != nullptr && pilot->finished && pilot->finished()) &&
           !FramesDone(frameLimit, firstFrame)) {
        while (input.TakeFpsToggle()) fps.Toggle();
        const uint64_t start = SDL_GetPerformanceCounter();
        float seconds = static_cast<float>(Seconds(start - last));
        if (seconds > kLongestFrameSeconds) seconds = kLongestFrameSeconds;
        last = start;
        engine::Engine::Frame(seconds);
        PaceFrame(start);
    }
}

int RunInWindow(SDL_Window* window, const std::string& bootScene, const std::filesystem::path& contentRoot,
                const AppOptions& options, const WindowPilot* pilot) {
    WindowInput input(window);
    input.SetFeedsPointer(pilot == nullptr);
    FpsOverlay fps;
    InstallFrameHooks(
        [&input, pilot] {
            input.Poll();
            if (pilot != nullptr && pilot->frame) pilot->frame();
        },
        true);
    engine::Time::SetTargetFrameRate(kFramesPerSecond);
    // In a window the game follows the machine's real network and opens real addresses; an
    // autopilot plays against the stand-in network, so a machine offline still plays.
    engine::SetReachabilityProbe(pilot == nullptr);
    engine::Application::SetOpenUrlHeadless(false);
    try {
        // Only a window plays sound; without a device the game goes on silently.
        engine::Audio::Open(contentRoot / "audio" / "sounds.json");
        // Vibration where a controller or haptic device can rumble; else none, said once.
        engine::Haptics::Open();
        engine::SceneManager::LoadSceneNow(bootScene);
        fps.SetShown(options.showFps);
        RunFrames(input, fps, pilot, options.quitAfterFrames);
        engine::Log::Info("Window closed after {0} frames.", engine::Time::FrameCount());
    } catch (const engine::ContentError& error) {
        std::cerr << "chibiroad: content error: " << error.what() << "\n";
        return ExitCode::kContentError;
    }
    return ExitCode::kSuccess;
}

}  // namespace

int RunWindowMode(const AppOptions& options, const WindowPilot* pilot) {
    if (!HasDisplay()) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set", pilot);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string detail = SDL_GetError();
        return NoDisplay("SDL video: " + detail, pilot);
    }
    if (FellBackToOffscreen()) {
        SDL_Quit();
        return NoDisplay("no display answers at " + DisplaysNamed(), pilot);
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
        return NoDisplay("window: " + detail, pilot);
    }
    const int code = RunInWindow(window, bootScene, contentRoot, options, pilot);
    engine::Audio::Close();
    engine::Haptics::Close();
    engine::Renderer::Shutdown();
    StopEngine();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace app
