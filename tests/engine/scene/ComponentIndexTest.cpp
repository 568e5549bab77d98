/*
 * Holds the engine's lookup of components by type against a plain scan: both must return the same
 * pointers in the same order, whatever has happened to the scene. Step makes one random change,
 * and ExpectEveryTypeSameAsFullScan then compares the two results, with and without inactive
 * objects. Step may end a frame and begin the next, so a test begins a frame before the first Step
 * and ends one after the last. The last test checks the component count instead.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/EngineTest.h"

using engine::Component;
using engine::GameObject;
using engine::SceneManager;

namespace {

// Derived sits under Base so that a search for Base has to find both; Other must turn up in
// neither search.
class Base : public Component {};
class Derived final : public Base {};
class Other final : public Component {};

// What FindObjectsOfType found before the engine kept lists by type: every object of the
// loaded scenes in creation order, every component of each in its order, tested one by one.
template <typename T>
std::vector<T*> FullScan(bool includeInactive) {
    std::vector<T*> found;
    auto& registry = engine::detail::SceneRegistry::Get();
    for (const auto& object : registry.objects) {
        if (!registry.IsLive(object->GetSceneHandle()) || object->IsDestroyPending()) continue;
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (const auto& c : object->GetComponents()) {
            // The cast also accepts subclasses. Only the object's pending state is tested above,
            // so a component destroyed on its own still counts for as long as its object lists it,
            // and the engine's lookup has to agree.
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
    }
    return found;
}

// A seeded stream of what game code does to a scene: objects made at the root and under
// others, components added to new and old objects, components and objects destroyed (seen
// both before and after the end of the frame), objects hidden and shown, moved to the
// persistent scene, and scene loads.
class ComponentIndexTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("scenes/Next.json", R"({"objects": [{"name": "Fresh"}]})");
        // A fixed seed repeats the same steps on each run with the same standard library, so a
        // failing step number can be reached again.
        random_.seed(7);
    }

    // Live objects of the loaded scenes, not being destroyed: the ones the stream may touch.
    static std::vector<GameObject*> Usable() {
        std::vector<GameObject*> usable;
        auto& registry = engine::detail::SceneRegistry::Get();
        for (const auto& object : registry.objects) {
            if (!registry.IsLive(object->GetSceneHandle()) || object->IsDestroyPending()) continue;
            usable.push_back(object.get());
        }
        return usable;
    }

    // Returns 0 to count - 1. The count must be at least 1, which is why Step tests for an empty
    // list first.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    void AddRandomComponent(GameObject& object) {
        switch (Pick(3)) {
            case 0: object.AddComponent<Base>(); break;
            case 1: object.AddComponent<Derived>(); break;
            default: object.AddComponent<Other>(); break;
        }
    }

    // Out of ten draws, two create an object, two end the frame, and the other six each pick one
    // kind of change. Frames end this seldom so that several changes pile up while destroyed
    // things are still waiting to go.
    void Step() {
        std::vector<GameObject*> objects = Usable();
        const int count = static_cast<int>(objects.size());
        GameObject* some = objects.empty() ? nullptr : objects[static_cast<size_t>(Pick(count))];
        switch (Pick(10)) {
            case 0:
            case 1: {
                engine::Transform* parent = some != nullptr && Pick(2) == 0 ? &some->GetTransform() : nullptr;
                GameObject& made = GameObject::Create("made", parent);
                for (int i = Pick(4); i > 0; --i) AddRandomComponent(made);
                break;
            }
            case 2:
                if (some != nullptr) AddRandomComponent(*some);  // often an older object
                break;
            case 3:
                if (some != nullptr && some->GetComponents().size() > 1) {
                    const auto& list = some->GetComponents();
                    // The first component is left out of the draw: with 4 in the list, 1 + Pick(3)
                    // gives an index from 1 to 3.
                    engine::Destroy(*list[1 + static_cast<size_t>(Pick(static_cast<int>(list.size()) - 1))]);
                }
                break;
            case 4:
                if (some != nullptr) engine::Destroy(*some);
                break;
            case 5:
                if (some != nullptr) some->SetActive(!some->ActiveSelf());
                break;
            case 6:
                if (some != nullptr && Pick(4) == 0) SceneManager::DontDestroyOnLoad(*some);
                break;
            case 7:
                // One step in 80 on average, so about 19 scene loads in 1500 steps; more would
                // keep clearing away what the other steps built.
                if (Pick(8) == 0) {
                    SceneManager::EndOfFrame();
                    SceneManager::LoadSceneNow("Next");
                    SceneManager::BeginFrame();
                }
                break;
            default:
                SceneManager::EndOfFrame();
                SceneManager::BeginFrame();
                break;
        }
    }

    template <typename T>
    static void ExpectSameAsFullScan(const std::string& when) {
        for (const bool includeInactive : {false, true}) {
            // Comparing vectors of pointers checks the order as well as the content.
            EXPECT_EQ(SceneManager::FindObjectsOfType<T>(includeInactive), FullScan<T>(includeInactive))
                << when << ", " << typeid(T).name() << (includeInactive ? " with inactive ones" : "");
        }
    }

    static void ExpectEveryTypeSameAsFullScan(const std::string& when) {
        ExpectSameAsFullScan<Component>(when);
        ExpectSameAsFullScan<engine::Transform>(when);
        ExpectSameAsFullScan<Base>(when);
        ExpectSameAsFullScan<Derived>(when);
        ExpectSameAsFullScan<Other>(when);
    }

    std::mt19937 random_;
};

}  // namespace

TEST_F(ComponentIndexTest, FindsWhatAFullScanFindsInTheSameOrderThroughAScenesLife) {
    SceneManager::BeginFrame();
    for (int step = 0; step < 1500; ++step) {
        Step();
        ExpectEveryTypeSameAsFullScan("after step " + std::to_string(step));
        // EXPECT does not stop a test, and after one mismatch the following steps would mostly
        // repeat it.
        if (HasFailure()) break;
    }
    SceneManager::EndOfFrame();
    ExpectEveryTypeSameAsFullScan("at the end");
}

TEST_F(ComponentIndexTest, KeepsTheOrderWhenTheCreationNumbersRunOut) {
    SceneManager::BeginFrame();
    for (int step = 0; step < 200; ++step) Step();
    SceneManager::EndOfFrame();
    // Leaves only a handful of numbers before the 32-bit counter is used up. The 200 steps before
    // have made objects with low numbers, so old and new ones have to be kept in order across that
    // point; 300 more steps create about 60 objects, well past it.
    engine::detail::SceneRegistry::Get().nextSerial = std::numeric_limits<uint32_t>::max() - 5;
    SceneManager::BeginFrame();
    for (int step = 0; step < 300; ++step) {
        Step();
        ExpectEveryTypeSameAsFullScan("past the last number, step " + std::to_string(step));
        if (HasFailure()) break;
    }
    SceneManager::EndOfFrame();
}

TEST_F(ComponentIndexTest, CountsTheComponentsOfEveryObject) {
    const size_t before = SceneManager::ComponentCount();
    GameObject& object = GameObject::Create("counted");
    object.AddComponent<Base>();
    Other& other = object.AddComponent<Other>();
    EXPECT_EQ(SceneManager::ComponentCount(), before + 3);  // its transform too
    engine::Destroy(other);
    // Destroy takes effect at the end of a frame, so the count drops only after one has run.
    Frames(1);
    EXPECT_EQ(SceneManager::ComponentCount(), before + 2);
    engine::Destroy(object);
    Frames(1);
    EXPECT_EQ(SceneManager::ComponentCount(), before);
}
