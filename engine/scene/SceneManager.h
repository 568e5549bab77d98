#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

// Owns every game object and knows the loaded scenes: the active scene, the persistent
// scene of objects that survive loads, and the template store (objects that are never
// active, kept to be copied). Runs the lifecycle steps of the frame. Main thread only.
class SceneManager {
public:
    using SceneLoadedListener = std::function<void(const Scene&, LoadSceneMode)>;

    static constexpr int kTemplateStore = -1;  // scene handle of stored templates
    static constexpr int kPersistent = 1;      // scene handle of objects that survive loads

    // --- scenes ---
    static Scene GetActiveScene();
    // Requests `name` (content/scenes/NAME.json) to replace the active scene at the end of
    // this frame; a later request in the same frame wins.
    static void LoadScene(const std::string& name);
    // Builds `name` off-screen over the next frames; see AsyncOperation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene now and returns it (start-up and tests); throws ContentError
    // on bad content. During a frame (from a hook, a trigger, a routine) or a scene change
    // (from the hooks of either scene) the old scene cannot go while its objects are still
    // being walked: the call logs an error, acts as LoadScene and returns the scene still
    // active.
    static Scene LoadSceneNow(const std::string& name);
    // Builds `name` off-screen as LoadSceneNow would, then throws its objects away without
    // running any of their hooks: a check that the scene loads. Throws ContentError. Not
    // during a frame or a scene change.
    static void CheckSceneBuilds(const std::string& name);
    // A requested (LoadScene) or background load that fails is logged and the game stays in
    // the scene it had. With `stop` set it is not logged: the end of the frame throws its
    // ContentError instead, once the half-built scene is gone, for a game that cannot go on
    // without the scene it asked for. Off by default and after Reset.
    static void SetFailedLoadsThrow(bool stop);
    // Called with every scene that finished loading.
    static int AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
    // Moves a root object (and its subtree) to the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);
    // Folder holding scenes/, templates/, tables/ (default: $CHIBI_CONTENT_DIR or ./content).
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& GetContentRoot();
    // What builds scene files into objects; content installs it at start-up (SceneBuild),
    // and Reset keeps it.
    static void SetSceneBuilderMaker(SceneBuilder::Maker maker);

    // --- objects ---
    // Marks the object and its subtree; removed at the end of the frame, children first.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Root objects of a scene in creation order.
    static std::vector<GameObject*> GetRootObjects(int sceneHandle);
    // An object by absolute path "/Root/Child/Leaf" in the loaded scenes (active scene
    // first, then the persistent one), or nullptr.
    static GameObject* FindByPath(std::string_view path);
    // Every component of type T on objects of the loaded scenes, in creation order;
    // objects inactive in the hierarchy are skipped unless asked.
    // The engine keeps a list of components per exact type, so this visits only the
    // components of T and of the types derived from it.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        const auto isT = [](const Component& c) {
            if constexpr (std::is_base_of_v<T, Component>) {
                return true;  // every component is one
            } else {
                return dynamic_cast<const T*>(&c) != nullptr;
            }
        };
        const std::vector<Component*> components = FindComponents(typeid(T), isT, includeInactive);
        std::vector<T*> found;
        found.reserve(components.size());
        for (Component* c : components) {
            if constexpr (std::is_base_of_v<Component, T>) {
                found.push_back(static_cast<T*>(c));
            } else {
                found.push_back(dynamic_cast<T*>(c));
            }
        }
        return found;
    }
    // True for the active and persistent scenes (not for templates or scenes still loading).
    static bool IsSceneLive(int sceneHandle);
    // Creates an object in scene `sceneHandle`. In a scene that is not live (the template
    // store, a scene still being built) no hooks run until the object becomes live.
    static GameObject& CreateObjectInScene(std::string name, int sceneHandle);
    static constexpr int kStaging = -2;  // scene handle of copies under construction
    // Moves one object (not its children) to another scene without running hooks; the
    // caller activates the result (content loading and copies).
    static void AssignScene(GameObject& object, int sceneHandle);
    static size_t ObjectCount();
    // Components on every object, of every scene and the template store (leak checks).
    static size_t ComponentCount();

    // --- frame loop steps ---
    // Start of the frame: until EndOfFrame returns, LoadSceneNow defers to the end of it.
    static void BeginFrame();
    // Step 2: Start of every component created since the last frame and active, in order.
    static void RunStarts();
    // Step 4: Update of every active, enabled, started component in scene order.
    static void RunUpdates();
    // Step 8: removes destroyed objects, then performs a requested or finished load; ends
    // the frame.
    static void EndOfFrame();
    // Destroys every object and scene and forgets listeners (tests, shutdown).
    static void Reset();

private:
    // The components `matches` accepts on objects of the loaded scenes, in creation order.
    static std::vector<Component*> FindComponents(std::type_index type, bool (*matches)(const Component&),
                                                  bool includeInactive);
};

// Shorthands for the calls game code makes most.
inline void Destroy(GameObject& object) { SceneManager::Destroy(object); }
inline void Destroy(Component& component) { SceneManager::Destroy(component); }

}  // namespace engine
