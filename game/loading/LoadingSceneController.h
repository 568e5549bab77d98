#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class CanvasGroup;
class Image;
struct AsyncOperation;
}  // namespace engine

namespace game {

// The loading screen: a single overlay that survives scene changes. It fades in, loads a
// scene in the background behind a progress bar, holds the new scene back until the bar
// is full and an app-open ad is ready (or five seconds have passed), lets the switch
// happen, asks for the app-open ad and fades out. Counts real time, so a stopped game
// clock does not stall it.
class LoadingSceneController : public engine::Component {
public:
    // The live loading screen: the one already open, else a new copy of "LoadingUI_Prefab".
    static LoadingSceneController& Instance();
    // A new copy of the template "LoadingUI_Prefab"; throws ContentError when it is missing.
    static LoadingSceneController& Create();

    // Shows the screen and loads `sceneName` behind it.
    void LoadScene(const std::string& sceneName);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<LoadingSceneController>& type);

    // Seconds the full bar waits for an app-open ad before switching anyway.
    static constexpr float MaxTimer = 5.0f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> progressBar;
    std::string loadSceneName;

private:
    engine::Routine LoadSceneProcess();
    engine::Routine Fade(bool isFadeIn);
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    void SetFill(float amount);
    void StopListening();

    static inline engine::Ref<LoadingSceneController> instance;
    int sceneLoadedListener_ = 0;
    bool duplicate_ = false;
};

}  // namespace game
