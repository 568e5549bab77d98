/*
 * Builds one set of engine hooks and installs it in a single call; without `render` the render
 * hook stays empty, while the services still advance by unscaled time.
 */
#include "app/startup/FrameHooks.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "services/Services.h"

namespace app {

void InstallFrameHooks(std::function<void()> pollPlatform, bool render) {
    engine::Engine::Hooks hooks;
    hooks.pollInput = std::move(pollPlatform);
    hooks.dispatch = [] { services::Services::FrameStep(engine::Time::UnscaledDeltaTime()); };
    if (render) hooks.render = [] { engine::Renderer::Render(); };
    engine::Engine::SetHooks(std::move(hooks));
}

}  // namespace app
