#include "app/window/WindowSession.h"

#include <iostream>
#include <utility>

#include <SDL.h>

#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "app/startup/FrameHooks.h"
#include "app/window/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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

// Whether the window has drawn the frames it was asked to show (`limit` 0: no limit).
bool FramesDone(int limit, long firstFrame) { return limit > 0 && engine::Time::FrameCount() - firstFrame >= limit; }

}  // namespace

WindowSession::WindowSession(SDL_Window* window, const AppOptions& options, WindowPilot pilot, WindowEnded ended)
    : window_(window),
      options_(options),
      pilot_(std::move(pilot)),
      ended_(std::move(ended)),
      input_(window),
      code_(ExitCode::kSuccess) {}

void WindowSession::Start(const std::string& bootScene, const std::filesystem::path& contentRoot) {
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

bool WindowSession::Frame() {
    if (input_.QuitRequested() || (pilot_.finished && pilot_.finished()) ||
        FramesDone(options_.quitAfterFrames, firstFrame_)) {
        engine::Log::Info("Window closed after {0} frames.", engine::Time::FrameCount());
        return false;
    }
    while (input_.TakeFpsToggle()) fps_.Toggle();
    const uint64_t start = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(PerformanceSeconds(start - last_));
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

void WindowSession::ReportContentError(const engine::ContentError& error) {
    std::cerr << "chibiroad: content error: " << error.what() << "\n";
    code_ = ExitCode::kContentError;
}

int WindowSession::Close() {
    engine::Audio::Close();
    engine::Haptics::Close();
    engine::Renderer::Shutdown();
    StopEngine();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    return ended_ ? ended_(code_) : code_;
}

}  // namespace app
