/*
 * Runs a loading screen that outlives scene changes. LoadScene registers a scene-loaded listener
 * and starts a routine that fades the screen in, loads the scene with activation held back and
 * fills the bar. When the bar is full and an app-open ad is loaded or the wait has passed
 * MaxTimer, the scene may activate; the listener then asks for the ad and fades the screen out.
 * The static `instance` names the live screen, and surplus copies destroy themselves in Awake.
 */
#include "game/loading/LoadingSceneController.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/ADMob.h"

namespace game {
namespace {

// The bar follows the load up to here; the rest fills over one second while waiting.
constexpr float kLoadedShare = 0.9f;
// Fade progress per second, so a fade takes about a third of a second.
constexpr float kFadeSpeed = 3.0f;

bool AppOpenAdReady() {
    const ADMob* ads = ADMob::Instance();
    return ads != nullptr && ads->IsAppOpenAdLoaded();
}

}  // namespace

LoadingSceneController& LoadingSceneController::Instance() {
    // The live screen is preferred, then one found among the loaded objects; a new copy is created
    // only when both fail.
    if (LoadingSceneController* live = instance.Get()) return *live;
    const auto open = engine::SceneManager::FindObjectsOfType<LoadingSceneController>(true);
    for (LoadingSceneController* found : open) {
        if (!found->duplicate_) {
            instance = found;
            return *found;
        }
    }
    LoadingSceneController& created = Create();
    instance = &created;
    return created;
}

LoadingSceneController& LoadingSceneController::Create() {
    engine::GameObject& copy = engine::Instantiate(engine::Resources::LoadTemplate("LoadingUI_Prefab"));
    // The result is dereferenced unchecked, so the template must carry this component on its root
    // object.
    return *copy.GetComponent<LoadingSceneController>();
}

void LoadingSceneController::Awake() {
    // The first screen becomes the live one; a copy made while one is live removes itself.
    if (!instance) {
        const auto open = engine::SceneManager::FindObjectsOfType<LoadingSceneController>(true);
        for (LoadingSceneController* found : open) {
            // Another screen wins over this one even if it has not registered itself yet. Marked
            // duplicates are passed over because they are about to be destroyed.
            if (found != this && !found->duplicate_) {
                instance = found;
                break;
            }
        }
        if (!instance) instance = this;
    }
    if (instance.Get() != this) {
        // Set before the destruction so that Instance() ignores this copy and OnDestroy leaves the
        // shared state alone.
        duplicate_ = true;
        engine::Destroy(GetGameObject());
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void LoadingSceneController::OnDestroy() {
    if (duplicate_) return;
    StopListening();
    if (instance.Get() == this) instance = nullptr;
}

void LoadingSceneController::LoadScene(const std::string& sceneName) {
    // A finished fade-out leaves the object inactive, so it is switched on again first.
    GetGameObject().SetActive(true);
    // Drops the listener of an earlier call, so at most one is registered at a time.
    StopListening();
    sceneLoadedListener_ = engine::SceneManager::AddSceneLoadedListener(
        [self = engine::Ref<LoadingSceneController>(this)](const engine::Scene& scene, engine::LoadSceneMode mode) {
            if (LoadingSceneController* screen = self.Get()) screen->OnSceneLoaded(scene, mode);
        });
    loadSceneName = sceneName;
    engine::StartRoutine(*this, LoadSceneProcess());
}

engine::Routine LoadingSceneController::LoadSceneProcess() {
    SetFill(0.0f);
    // Loading begins only after the screen has fully faded in.
    co_await Fade(true);
    const std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(loadSceneName);
    operation->allowSceneActivation = false;
    float timer = 0.0f;
    while (!operation->isDone) {
        co_await engine::NextFrame{};
        if (operation->progress < kLoadedShare) {
            SetFill(operation->progress);
            continue;
        }
        // The timer starts counting when progress reaches kLoadedShare. Unscaled time keeps it
        // running while the game's time scale is zero.
        timer += engine::Time::UnscaledDeltaTime();
        // Half a second into the wait the bar shows 0.9 + 0.1 x 0.5 = 0.95.
        const float fill = kLoadedShare + (1.0f - kLoadedShare) * std::clamp(timer, 0.0f, 1.0f);
        SetFill(fill);
        // Even with an ad ready the bar takes its full second, so a MaxTimer below 1 does not
        // shorten the wait.
        if (fill >= 1.0f && (timer > MaxTimer || AppOpenAdReady())) {
            operation->allowSceneActivation = true;
            co_return;
        }
    }
}

void LoadingSceneController::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
    (void)mode;
    // Loads of other scenes are ignored and the listener stays registered for the awaited one.
    if (scene.name != loadSceneName) return;
    if (ADMob* ads = ADMob::Instance()) ads->ShowAppOpenAd();
    engine::StartRoutine(*this, Fade(false));
    StopListening();
}

engine::Routine LoadingSceneController::Fade(bool isFadeIn) {
    float timer = 0.0f;
    co_await engine::NextFrame{};
    while (true) {
        timer += kFadeSpeed * engine::Time::UnscaledDeltaTime();
        const float shown = std::clamp(timer, 0.0f, 1.0f);
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isFadeIn ? shown : 1.0f - shown;
        // Tested after the alpha is written, so the last value set is exactly 1 or 0.
        if (timer > 1.0f) break;
        co_await engine::NextFrame{};
    }
    if (!isFadeIn) GetGameObject().SetActive(false);
}

void LoadingSceneController::SetFill(float amount) {
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(amount);
}

void LoadingSceneController::StopListening() {
    // 0 stands for no listener, which lets this be called repeatedly.
    if (sceneLoadedListener_ == 0) return;
    engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void LoadingSceneController::Reflect(engine::TypeBuilder<LoadingSceneController>& type) {
    type.Field("canvasGroup", &LoadingSceneController::canvasGroup)
        .Field("progressBar", &LoadingSceneController::progressBar)
        .RuntimeField("loadSceneName", &LoadingSceneController::loadSceneName)
        .Operation("LoadScene", &LoadingSceneController::LoadScene);
}

}  // namespace game
