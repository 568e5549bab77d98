#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"

namespace engine::detail {
namespace {

// Marks a scene change in progress for as long as it lives, so a load asked for from a hook
// of the old or the new scene waits instead of nesting.
struct SceneChange {
    explicit SceneChange(SceneRegistry& r) : registry(r) { ++registry.sceneChangeDepth; }
    ~SceneChange() { --registry.sceneChangeDepth; }
    SceneChange(const SceneChange&) = delete;
    SceneChange& operator=(const SceneChange&) = delete;
    SceneRegistry& registry;
};

}  // namespace

namespace {

std::filesystem::path DefaultContentRoot() {
    if (const char* env = std::getenv("CHIBI_CONTENT_DIR"); env && *env) return env;
    return "content";
}

}  // namespace

SceneRegistry& SceneRegistry::Get() {
    static SceneRegistry registry;
    if (registry.contentRoot.empty()) registry.contentRoot = DefaultContentRoot();
    return registry;
}

GameObject& SceneRegistry::CreateObject(std::string name, int sceneHandle) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    object->SetName(std::move(name));
    object->sceneHandle_ = sceneHandle;
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    transform->gameObject_ = object.get();
    object->components_.push_back(std::move(transform));
    GameObject& ref = *object;
    const uint32_t serial = NextSerial();
    objects.push_back(std::move(object));
    ref.transform_->objectSerial_ = serial;
    components.Add(*ref.transform_, serial);
    return ref;
}

void SceneRegistry::OnAttached(GameObject& object, Component& component) {
    components.Add(component, SerialOf(object));
}

uint32_t SceneRegistry::NextSerial() {
    if (nextSerial == std::numeric_limits<uint32_t>::max()) Renumber();
    return nextSerial++;
}

void SceneRegistry::Renumber() {
    components.Clear();
    nextSerial = 1;
    for (const auto& o : objects) {
        const uint32_t serial = nextSerial++;
        o->transform_->objectSerial_ = serial;
        for (const auto& c : o->components_) components.Add(*c, serial);
    }
}

void SceneRegistry::ForgetComponents(const GameObject& object) {
    for (const auto& c : object.components_) components.Remove(*c, SerialOf(object));
}

void SceneRegistry::OnAwoken(Component& component) {
    // Transforms have no per-frame step; every object has one, so keep them off the lists.
    if (dynamic_cast<Transform*>(&component)) return;
    awakeOrder.push_back(&component);
    pendingStart.push_back(&component);
}

void SceneRegistry::MarkDestroyed(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyedObjects.push_back(&object);
    for (auto& c : object.components_) c->destroyPending_ = true;
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) MarkDestroyed(t.GetChild(i).GetGameObject());
}

void SceneRegistry::MarkDestroyed(Component& component) {
    if (component.destroyPending_) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its game object.");
        return;
    }
    component.destroyPending_ = true;
    destroyedComponents.push_back(&component);
}

void SceneRegistry::RunStarts() {
    std::vector<Component*> batch;
    batch.swap(pendingStart);
    for (Component* c : batch) {
        if (c->destroyPending_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            pendingStart.push_back(c);  // starts once it is active
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void SceneRegistry::RunUpdates() {
    // Components awoken during this loop are appended and skipped: they start next frame.
    // Most components (colliders, renderers, runners) have no step of their own: once their
    // first Update has shown it they leave the list, which keeps the order of the others.
    const size_t count = awakeOrder.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = awakeOrder[i];
        if (!c->noUpdate_ && c->started_ && !c->destroyPending_ && c->IsActiveAndEnabled()) c->Update();
        if (!c->noUpdate_) awakeOrder[kept++] = c;
    }
    awakeOrder.erase(awakeOrder.begin() + static_cast<std::ptrdiff_t>(kept),
                     awakeOrder.begin() + static_cast<std::ptrdiff_t>(count));
    // A crowd's worth of components leaving at once gives its room back.
    if (awakeOrder.capacity() > 4 * awakeOrder.size() + 1024) awakeOrder.shrink_to_fit();
}

void SceneRegistry::FlushDestroyed() {
    // Hooks may destroy more objects; keep going until nothing new was marked.
    while (!destroyedObjects.empty() || !destroyedComponents.empty()) {
        std::vector<GameObject*> doomedObjects;
        std::vector<Component*> doomedComponents;
        doomedObjects.swap(destroyedObjects);
        doomedComponents.swap(destroyedComponents);
        for (Component* c : doomedComponents) Lifecycle::RetireComponent(*c);
        for (GameObject* o : doomedObjects) {
            // Subtrees are retired from their topmost marked object, children first.
            Transform* parent = o->GetTransform().GetParent();
            if (parent && parent->GetGameObject().destroyPending_) continue;
            Lifecycle::RetireSubtree(*o);
        }
        for (Component* c : doomedComponents) {
            auto& list = c->GetGameObject().components_;
            std::erase_if(awakeOrder, [c](Component* x) { return x == c; });
            std::erase_if(pendingStart, [c](Component* x) { return x == c; });
            components.Remove(*c, SerialOf(c->GetGameObject()));
            std::erase_if(list, [c](const auto& x) { return x.get() == c; });
        }
        if (!doomedObjects.empty()) DeleteMarked();
    }
}

void SceneRegistry::DeleteMarked() {
    // A marked object's components carry the mark too (MarkDestroyed), so the lists are
    // sifted without a visit to each component's object. Components marked on their own
    // leave as well; they are retired in the next pass regardless.
    std::erase_if(awakeOrder, [](const Component* c) { return c->destroyPending_; });
    std::erase_if(pendingStart, [](const Component* c) { return c->destroyPending_; });
    // The survivors close up in place, in order: no second list of every object per frame.
    std::vector<std::unique_ptr<GameObject>> doomed;
    size_t kept = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->destroyPending_) {
            doomed.push_back(std::move(objects[i]));
        } else {
            if (kept != i) objects[kept] = std::move(objects[i]);
            ++kept;
        }
    }
    objects.resize(kept);
    // Detach the marked subtrees from surviving parents, one pass per parent: one object
    // leaving its parent on its own costs a search of the siblings, and a crowd can lose
    // thousands of runners of one parent in a frame. Then delete children first.
    std::vector<Transform*> survivingParents;
    for (const auto& o : doomed) {
        Transform* parent = o->GetTransform().GetParent();
        if (parent && !parent->GetGameObject().destroyPending_) survivingParents.push_back(parent);
    }
    std::sort(survivingParents.begin(), survivingParents.end());
    survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()), survivingParents.end());
    for (Transform* parent : survivingParents) parent->DropDestroyedChildren();
    for (const auto& o : doomed) ForgetComponents(*o);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) it->reset();
}

std::vector<GameObject*> SceneRegistry::RootsOf(int handle) const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects) {
        if (o->sceneHandle_ == handle && o->GetTransform().GetParent() == nullptr) roots.push_back(o.get());
    }
    return roots;
}

void SceneRegistry::DeleteScene(int handle) {
    // A scene stays the active one while it unloads, so its OnDisable/OnDestroy hooks see a
    // whole world; objects they create land in it and go on the next pass.
    constexpr int kTeardownPasses = 8;
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        const std::vector<GameObject*> roots = RootsOf(handle);
        if (roots.empty()) return;
        for (GameObject* root : roots) MarkDestroyed(*root);
        FlushDestroyed();
    }
}

void SceneRegistry::AdoptLeftovers(int oldHandle, const std::string& oldName) {
    // Hooks that spawn on every teardown pass would keep the old scene alive forever. Rather
    // than loop on or orphan what is left (objects of a scene that is gone are never live
    // and never deleted), the last ones join the new active scene and go when it does.
    bool adopted = false;
    for (auto& o : objects) {
        if (o->sceneHandle_ != oldHandle) continue;
        o->sceneHandle_ = activeHandle;
        adopted = true;
    }
    if (adopted) {
        Log::Error("Scene \"{0}\" kept creating objects while it unloaded; the last ones move to scene \"{1}\".",
                   oldName, activeName);
    }
}

void SceneRegistry::SwapInScene(int handle, const std::string& name) {
    const SceneChange change(*this);
    const int oldHandle = activeHandle;
    const std::string oldName = activeName;
    DeleteScene(oldHandle);
    activeHandle = handle;
    activeName = name;
    AdoptLeftovers(oldHandle, oldName);
    for (GameObject* root : RootsOf(handle)) {
        if (root->ActiveInHierarchy()) Lifecycle::Activate(*root);
    }
    NotifyLoaded(Scene{handle, name});
}

void SceneRegistry::NotifyLoaded(const Scene& scene) {
    auto copy = listeners;  // listeners may unsubscribe themselves
    for (auto& [id, listener] : copy) {
        const bool stillSubscribed =
            std::any_of(listeners.begin(), listeners.end(), [id = id](const auto& l) { return l.first == id; });
        if (stillSubscribed) listener(scene, LoadSceneMode::Single);
    }
}

int SceneRegistry::BuildOffScreen(const std::string& name) {
    const int handle = nextHandle++;
    const std::unique_ptr<SceneBuilder> build = MakeBuilder(name, handle);
    try {
        build->RunToEnd();
    } catch (...) {
        DeleteScene(handle);
        throw;
    }
    return handle;
}

std::unique_ptr<SceneBuilder> SceneRegistry::MakeBuilder(const std::string& name, int handle) const {
    const std::filesystem::path file = contentRoot / "scenes" / (name + ".json");
    if (!makeBuilder) {
        throw ContentError(file.string(), "", "", "no scene builder is installed (Engine::Start does it)");
    }
    return makeBuilder(file, handle);
}

Scene SceneRegistry::LoadNow(const std::string& name) {
    const SceneChange change(*this);
    const int handle = BuildOffScreen(name);
    SwapInScene(handle, name);
    return Scene{handle, name};
}

void SceneRegistry::BuildAndDiscard(const std::string& name) {
    const SceneChange change(*this);
    DeleteScene(BuildOffScreen(name));
}

void SceneRegistry::AdvanceLoads() {
    if (!requestedLoad.empty()) {
        const std::string name = std::exchange(requestedLoad, {});
        try {
            LoadNow(name);
        } catch (const ContentError& error) {
            if (failedLoadsThrow) throw;
            Log::Error("Scene \"{0}\" could not be loaded: {1}", name, error.what());
        }
    }
    for (size_t i = 0; i < asyncLoads.size();) {
        AsyncLoad& load = asyncLoads[i];
        try {
            if (!load.build->IsDone()) {
                load.operation->progress = 0.9f * load.build->Step();
            } else if (load.operation->allowSceneActivation) {
                load.operation->progress = 1.0f;
                load.operation->isDone = true;
                const AsyncLoad finished = std::move(load);
                asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
                SwapInScene(finished.handle, finished.name);
                continue;
            }
        } catch (const ContentError& error) {
            if (!failedLoadsThrow) Log::Error("Scene \"{0}\" could not be loaded: {1}", load.name, error.what());
            DeleteScene(load.handle);
            load.operation->isDone = true;
            asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
            if (failedLoadsThrow) throw;
            continue;
        }
        ++i;
    }
}

void SceneRegistry::Reset() {
    // Hooks may create objects while they run; walk a snapshot of the roots.
    std::vector<GameObject*> roots;
    for (auto& o : objects) {
        if (o->GetTransform().GetParent() == nullptr && !o->destroyPending_) roots.push_back(o.get());
    }
    for (GameObject* root : roots) Lifecycle::RetireSubtree(*root);
    for (auto& o : objects) o->destroyPending_ = true;
    awakeOrder.clear();
    pendingStart.clear();
    destroyedObjects.clear();
    destroyedComponents.clear();
    asyncLoads.clear();
    components.Clear();
    nextSerial = 1;
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(objects);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) it->reset();
    listeners.clear();
    activeHandle = 2;
    activeName = "Untitled";
    nextHandle = 3;
    requestedLoad.clear();
    frameInProgress = false;
    failedLoadsThrow = false;
    sceneChangeDepth = 0;
}

}  // namespace engine::detail
