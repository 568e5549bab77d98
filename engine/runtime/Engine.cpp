/*
 * Runs each frame by calling the subsystems in one fixed order, and tears them down together on
 * reset. Start wires up types, scene building, click sounds and the interface painter; after that
 * Frame does the work and Frames only repeats it. Input polling, dispatching and rendering enter
 * through hooks kept in one static object, which Reset itself leaves in place.
 */
#include "engine/runtime/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneBuild.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

Engine::Hooks& InstalledHooks() {
    static Engine::Hooks hooks;
    return hooks;
}

// An unset hook is skipped, because calling an empty std::function throws.
void RunHook(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void Engine::Start() {
    RegisterEngineTypes();
    SceneBuild::Install();
    Button::SetClickSoundPlayer([](const std::string& name) { Audio::Play(name); });
    UiPainter::Install();
}

void Engine::SetHooks(Hooks hooks) { InstalledHooks() = std::move(hooks); }

void Engine::Frame(float unscaledSeconds) {
    const Hooks& hooks = InstalledHooks();
    // The clock moves first, since later steps such as the tweens read this frame's delta from it.
    Time::BeginFrame(unscaledSeconds);
    SceneManager::BeginFrame();
    // 1. input
    RunHook(hooks.pollInput);
    Input::BeginFrame();
    UiEvents::Process();
    // 2-4. first frames, triggers, updates
    SceneManager::RunStarts();
    Physics::Step();
    SceneManager::RunUpdates();
    // 5. routines and tweens on game time
    RoutineScheduler::ResumeFrame();
    Tweens::Advance(Time::DeltaTime());
    // 6-7. queued main-thread actions, then the picture
    RunHook(hooks.dispatch);
    RunHook(hooks.render);
    // 8. end of frame
    RoutineScheduler::ResumeEndOfFrame();
    // Comes after the end-of-frame routines, so they run before marked objects go and a requested
    // scene replaces the current one.
    SceneManager::EndOfFrame();
}

void Engine::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kHeadlessFrameSeconds);
}

void Engine::Reset() {
    // Tweens and routines go before the scene, so routine locals are destructed while the objects
    // they may refer to still exist.
    Tweens::Clear();
    RoutineScheduler::Clear();
    SceneManager::Reset();
    // The objects' OnDisable and OnDestroy ran in the scene reset and may have started more.
    Tweens::Clear();
    RoutineScheduler::Clear();
    Physics::Reset();
    UiEvents::Reset();
    Input::Reset();
    Resources::Clear();
    RenderSettings::Reset();
    ApplicationState::Reset();
    Application::Reset();
    ClearReachabilityOverride();
    Time::Reset();
    Audio::Reset();
    Haptics::Reset();
}

}  // namespace engine
