/*
 * Static front of the scene module: the state lives in the one SceneRegistry, and these functions
 * read it, change it or pass the call on. LoadScene records a name and LoadSceneAsync queues a
 * builder; both wait for EndOfFrame, which flushes destroyed objects and then advances the loads.
 * BeginFrame raises `frameInProgress` and EndOfFrame lowers it. Between the two, or during a scene
 * change, LoadSceneNow falls back to a request. Lookups filter the registry's lists by scene
 * handle, so objects of templates and unfinished scenes stay out of FindByPath and FindComponents.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::SceneRegistry;

Scene SceneManager::GetActiveScene() {
    auto& r = SceneRegistry::Get();
    return Scene{r.activeHandle, r.activeName};
}

void SceneManager::LoadScene(const std::string& name) { SceneRegistry::Get().requestedLoad = name; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& r = SceneRegistry::Get();
    SceneRegistry::AsyncLoad load;
    load.operation = std::make_shared<AsyncOperation>();
    load.name = name;
    load.handle = r.nextHandle++;
    // The builder needs the handle up front, as its objects are created under it. If making the
    // builder throws, nothing has been queued and only a handle number is used up.
    load.build = r.MakeBuilder(name, load.handle);
    // Taken before `load` is moved into the queue; caller and queue then share the same operation.
    auto operation = load.operation;
    r.asyncLoads.push_back(std::move(load));
    return operation;
}

Scene SceneManager::LoadSceneNow(const std::string& name) {
    auto& r = SceneRegistry::Get();
    if (!r.frameInProgress && r.sceneChangeDepth == 0) return r.LoadNow(name);
    // Tearing the scene down here would free objects that the frame's loops, or the scene
    // change in progress, are still walking.
    Log::Error(
        "LoadSceneNow(\"{0}\") was called during a frame or a scene change; the load waits for the "
        "end of the frame.",
        name);
    LoadScene(name);
    return GetActiveScene();
}

int SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    auto& r = SceneRegistry::Get();
    const int id = r.nextListenerId++;
    r.listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    // An id that matches no listener erases nothing.
    std::erase_if(SceneRegistry::Get().listeners, [id](const auto& l) { return l.first == id; });
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Starts at the root even when given a child, so a tree is never split between two scenes.
    // Only handles change; no hooks run.
    Transform& root = object.GetTransform().GetRoot();
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->GetGameObject().sceneHandle_ = kPersistent;
        for (int i = 0; i < t->GetChildCount(); ++i) stack.push_back(&t->GetChild(i));
    }
}

void SceneManager::AssignScene(GameObject& object, int sceneHandle) { object.sceneHandle_ = sceneHandle; }

void SceneManager::SetContentRoot(std::filesystem::path root) { SceneRegistry::Get().contentRoot = std::move(root); }

const std::filesystem::path& SceneManager::GetContentRoot() { return SceneRegistry::Get().contentRoot; }

void SceneManager::SetSceneBuilderMaker(SceneBuilder::Maker maker) {
    SceneRegistry::Get().makeBuilder = std::move(maker);
}

void SceneManager::Destroy(GameObject& object) { SceneRegistry::Get().MarkDestroyed(object); }

void SceneManager::Destroy(Component& component) { SceneRegistry::Get().MarkDestroyed(component); }

std::vector<GameObject*> SceneManager::GetRootObjects(int sceneHandle) {
    std::vector<GameObject*> roots;
    for (auto& o : SceneRegistry::Get().objects) {
        // Inactive objects and those waiting for destruction are included, unlike the pending ones
        // in FindByPath.
        if (o->GetSceneHandle() == sceneHandle && o->GetTransform().GetParent() == nullptr) roots.push_back(o.get());
    }
    return roots;
}

// For "/Root/Child/Leaf" the leading slash goes, `slash` becomes 4, the root name is "Root", and
// Transform::Find gets "Child/Leaf". With no slash left, `substr(0, npos)` is the whole path and
// the root itself is the answer.
GameObject* SceneManager::FindByPath(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    auto& r = SceneRegistry::Get();
    for (int handle : {r.activeHandle, kPersistent}) {
        for (auto& o : r.objects) {
            if (o->GetSceneHandle() != handle || o->GetTransform().GetParent() || o->GetName() != rootName) continue;
            // Skipping a doomed root lets a replacement of the same name, created in the same
            // frame, be found.
            if (o->IsDestroyPending()) continue;
            if (slash == std::string_view::npos) return o.get();
            // A miss does not end the search: another root of the same name may hold the path, in
            // this scene or in the persistent one.
            if (Transform* found = o->GetTransform().Find(path.substr(slash + 1))) return &found->GetGameObject();
        }
    }
    return nullptr;
}

bool SceneManager::IsSceneLive(int sceneHandle) { return SceneRegistry::Get().IsLive(sceneHandle); }

size_t SceneManager::ObjectCount() { return SceneRegistry::Get().objects.size(); }

size_t SceneManager::ComponentCount() { return SceneRegistry::Get().components.Count(); }

std::vector<Component*> SceneManager::FindComponents(std::type_index type, bool (*matches)(const Component&),
                                                     bool includeInactive) {
    auto& r = SceneRegistry::Get();
    std::vector<Component*> found = r.components.Find(type, matches);
    // Active in the hierarchy: its own flag and every parent's. Components of siblings come
    // one after the other (a cluster's coins, a crowd's runners), so the parents' flags are
    // read once for each run of them.
    const Transform* parent = nullptr;
    // Null parent with true is already the right answer for root objects, which have no parent
    // flags to read. For three siblings under an inactive parent, the first walks up and stores
    // false, and the other two reuse it.
    bool parentsActive = true;
    const auto shown = [&parent, &parentsActive](const GameObject& o) {
        if (!o.ActiveSelf()) return false;
        const Transform* above = o.GetTransform().GetParent();
        if (above != parent) {
            parent = above;
            parentsActive = true;
            for (const Transform* t = above; t != nullptr && parentsActive; t = t->GetParent()) {
                parentsActive = t->GetGameObject().ActiveSelf();
            }
        }
        return parentsActive;
    };
    // `parent` and `parentsActive` sit outside the lambdas and are captured by reference, so
    // copies of the predicate made by the algorithm share one cache. The cache is keyed by parent,
    // so the order of visits affects speed, not the result.
    std::erase_if(found, [&r, includeInactive, &shown](const Component* c) {
        const GameObject& o = c->GetGameObject();
        // These two tests come before `includeInactive`, which therefore never brings back pending
        // objects or those of scenes that are not live.
        if (!r.IsLive(o.GetSceneHandle()) || o.IsDestroyPending()) return true;
        return !includeInactive && !shown(o);
    });
    return found;
}

void SceneManager::BeginFrame() { SceneRegistry::Get().frameInProgress = true; }

void SceneManager::RunStarts() { SceneRegistry::Get().RunStarts(); }

void SceneManager::RunUpdates() { SceneRegistry::Get().RunUpdates(); }

void SceneManager::CheckSceneBuilds(const std::string& name) { SceneRegistry::Get().BuildAndDiscard(name); }

void SceneManager::SetFailedLoadsThrow(bool stop) { SceneRegistry::Get().failedLoadsThrow = stop; }

void SceneManager::EndOfFrame() {
    auto& r = SceneRegistry::Get();
    // `frameInProgress` stays true through both the flush and the loads, so a LoadSceneNow called
    // from inside either one is deferred instead of replacing the scene under the running loop.
    r.FlushDestroyed();
    try {
        r.AdvanceLoads();
    } catch (...) {
        r.frameInProgress = false;  // a failed load thrown out of the frame still ends it
        throw;
    }
    r.frameInProgress = false;
}

void SceneManager::Reset() { SceneRegistry::Get().Reset(); }

GameObject& SceneManager::CreateObjectInScene(std::string name, int sceneHandle) {
    return SceneRegistry::Get().CreateObject(std::move(name), sceneHandle);
}

}  // namespace engine
