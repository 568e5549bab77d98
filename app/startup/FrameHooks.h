#pragma once

#include <functional>

namespace app {

// Installs the app's steps of the engine's frame loop: the input hook runs `pollPlatform`
// (window events feeding Input and the screen size; may be empty), before the engine
// publishes the pointer's edges; the dispatcher hook advances the stand-in SDKs and runs
// the main-thread dispatcher's queue; the render hook draws through the Renderer when `render`
// is true (the window; headless runs draw only for screenshots).
void InstallFrameHooks(std::function<void()> pollPlatform, bool render);

}  // namespace app
