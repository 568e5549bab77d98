#include "engine/runtime/Engine.h"

#include "engine/content/EngineTypes.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#if __has_include("engine/tween/Tweens.h")
#include "engine/tween/Tweens.h"
#define CHIBI_HAS_TWEENS 1
#endif

namespace engine {
namespace {

Engine::Hooks& InstalledHooks() {
    static Engine::Hooks hooks;
    return hooks;
}

void RunHook(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void Engine::Start() { RegisterEngineTypes(); }

void Engine::SetHooks(Hooks hooks) { InstalledHooks() = std::move(hooks); }

void Engine::Frame(float unscaledSeconds) {
    const Hooks& hooks = InstalledHooks();
    Time::BeginFrame(unscaledSeconds);
    RunHook(hooks.pollInput);
    SceneManager::RunStarts();
    // Trigger detection joins here with the physics module.
    SceneManager::RunUpdates();
    RoutineScheduler::ResumeFrame();
#ifdef CHIBI_HAS_TWEENS
    Tweens::Advance(Time::DeltaTime());
#endif
    RunHook(hooks.dispatch);
    RunHook(hooks.render);
    RoutineScheduler::ResumeEndOfFrame();
    SceneManager::EndOfFrame();
}

void Engine::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kHeadlessFrameSeconds);
}

void Engine::Reset() {
#ifdef CHIBI_HAS_TWEENS
    Tweens::Clear();
#endif
    RoutineScheduler::Clear();
    SceneManager::Reset();
    Resources::Clear();
    Time::Reset();
}

}  // namespace engine
