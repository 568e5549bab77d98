#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace engine::detail {

// Internal state behind SceneManager: object storage, the update and start lists, the
// live scenes, pending loads. One instance for the process.
class SceneRegistry {
public:
    static SceneRegistry& Get();

    GameObject& CreateObject(std::string name, int sceneHandle);
    // Puts a component just attached to `object` (as its last) into the type lists.
    void OnAttached(GameObject& object, Component& component);
    void OnAwoken(Component& component);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void RunStarts();
    void RunUpdates();
    // Deletes everything marked, hooks first (children before parents).
    void FlushDestroyed();
    void AdvanceLoads();
    Scene LoadNow(const std::string& name);
    // Builds `name` into a scene that never goes live, then deletes it.
    void BuildAndDiscard(const std::string& name);
    // A builder of content/scenes/NAME.json into scene `handle`. Throws ContentError when no
    // maker is installed.
    std::unique_ptr<SceneBuilder> MakeBuilder(const std::string& name, int handle) const;
    bool IsLive(int handle) const { return handle == activeHandle || handle == SceneManager::kPersistent; }
    void Reset();

    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<SceneBuilder> build;
        std::string name;
        int handle = 0;
    };

    std::vector<std::unique_ptr<GameObject>> objects;
    // Every component of `objects`, by type.
    ComponentIndex components;
    // Awoken components that may have an Update, in the order they were awoken.
    std::vector<Component*> awakeOrder;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;
    std::vector<std::pair<int, SceneManager::SceneLoadedListener>> listeners;
    int nextListenerId = 1;
    int activeHandle = 2;
    std::string activeName = "Untitled";
    int nextHandle = 3;
    uint32_t nextSerial = 1;
    std::string requestedLoad;
    std::vector<AsyncLoad> asyncLoads;
    std::filesystem::path contentRoot;
    SceneBuilder::Maker makeBuilder;  // installed once at start-up; kept by Reset
    bool frameInProgress = false;     // between SceneManager::BeginFrame and the end of EndOfFrame
    bool failedLoadsThrow = false;    // AdvanceLoads throws a failed load's error instead of logging it
    int sceneChangeDepth = 0;         // inside LoadNow or SwapInScene (hooks of both scenes run there)

private:
    // Builds `name` into a new scene handle that is not live and returns the handle; on a
    // content error deletes what was built and throws.
    int BuildOffScreen(const std::string& name);
    void SwapInScene(int handle, const std::string& name);
    // The next object's creation number; at the end of the numbers every object is numbered
    // afresh in creation order, which keeps the type lists' order.
    uint32_t NextSerial();
    void Renumber();
    static uint32_t SerialOf(const GameObject& object) { return object.transform_->objectSerial_; }
    void ForgetComponents(const GameObject& object);
    // Destroys every object of scene `handle`, hooks included, again for objects the hooks
    // create in it, up to a fixed number of passes.
    void DeleteScene(int handle);
    // Moves what is left of the unloaded scene `oldHandle` to the active scene, with an error.
    void AdoptLeftovers(int oldHandle, const std::string& oldName);
    std::vector<GameObject*> RootsOf(int handle) const;
    void DeleteMarked();
    void NotifyLoaded(const Scene& scene);
};

}  // namespace engine::detail
