/*
 * Pins down when the engine calls a component's events and what becomes of references and siblings
 * when objects are destroyed. Probes write lines such as "a.Start" into one shared journal, and
 * Frames runs whole frames, so a test acts, runs frames and compares the journal with the expected
 * list. Tests clear the journal when only the events that follow matter. Destroy marks its target
 * at once, but the removal and its events wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Probe;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The label is set after AddComponent, so on an active object Awake and OnEnable are journaled
    // as "probe" and only later events carry the label.
    static Probe& MakeProbe(const std::string& label, engine::Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(label, parent);
        Probe& probe = object.AddComponent<Probe>();
        probe.label = label;
        return probe;
    }
    static std::vector<std::string>& Journal() { return Probe::Journal(); }
};

TEST_F(LifecycleTest, AwakeAtCreationStartOnFirstFrameBeforeUpdate) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Probe>().label = "a";
    // Awake ran inside AddComponent, under the default label.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    Journal().clear();
    // Updates are journaled only with this flag set; the updates counter used by other tests runs
    // without it.
    object.GetComponent<Probe>()->noteUpdates = true;
    Frames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsWaitForActivation) {
    GameObject& object = GameObject::Create("sleeper");
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>();
    Frames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(probe.updates, 0);

    object.SetActive(true);
    // Activation itself runs Awake and OnEnable, before a frame has passed. Start waits for the
    // next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal().back(), "probe.Start");
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentStopsUpdatesOfItsChildren) {
    Probe& parent = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parent.GetTransform());
    Frames(1);
    parent.GetGameObject().SetActive(false);
    // Hiding the parent leaves the child's own flag set, which is why showing the parent again is
    // enough to resume the child.
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    Frames(2);
    // Still 1, from the frame before the parent was hidden.
    EXPECT_EQ(child.updates, 1);
    EXPECT_EQ(Journal().back(), "child.OnDisable");

    parent.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(child.updates, 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    Probe& probe = MakeProbe("p");
    probe.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(probe.updates, 0);
    EXPECT_EQ(Journal().back(), "p.OnDisable");
    probe.SetEnabled(true);
    Frames(1);
    // Start was held back while the probe was disabled, and runs in the same frame as the first
    // update.
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(Journal().back(), "p.Start");
}

TEST_F(LifecycleTest, UpdatesKeepTheirOrderWhileComponentsWithoutAStepLeave) {
    // Has no Update of its own. One is created before each probe and one after the last, so
    // dropping them from the update list must not shift a, b and c.
    struct Quiet : engine::Component {};
    std::vector<Probe*> probes;
    for (const char* label : {"a", "b", "c"}) {
        GameObject::Create("quiet").AddComponent<Quiet>();
        probes.push_back(&MakeProbe(label));
        probes.back()->noteUpdates = true;
    }
    GameObject::Create("quiet").AddComponent<Quiet>();
    Frames(1);
    Journal().clear();
    Frames(2);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Update", "b.Update", "c.Update"}));
    // One made later joins at the end; a disabled one comes back in its place.
    Probe& late = MakeProbe("d");
    late.noteUpdates = true;
    probes[1]->SetEnabled(false);
    // This frame runs without b and also gets d's Start out of the way.
    Frames(1);
    probes[1]->SetEnabled(true);
    // Cleared after b is enabled again, so its OnEnable stays out of the list compared below.
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndChildrenFirst) {
    Probe& parent = MakeProbe("parent");
    parent.label = "parent";
    Probe& child = MakeProbe("child", &parent.GetTransform());
    child.label = "child";
    Frames(1);
    Journal().clear();

    Ref<Probe> parentRef(parent);
    Ref<Probe> childRef(child);
    engine::Destroy(parent.GetGameObject());
    // Still there until the end of the frame.
    ASSERT_TRUE(parentRef);
    // The mark reaches the children at once, although only the parent was passed to Destroy.
    EXPECT_TRUE(parent.GetGameObject().IsDestroyPending());
    EXPECT_TRUE(child.GetGameObject().IsDestroyPending());

    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef == nullptr);
    // The child finishes both of its events before the parent gets its first, so a parent is still
    // whole while its children go.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, ChildrenDestroyedTogetherLeaveTheOthersInOrder) {
    GameObject& parent = GameObject::Create("parent");
    std::vector<Ref<GameObject>> children;
    children.reserve(6);
    for (int i = 0; i < 6; ++i)
        children.emplace_back(&GameObject::Create("c" + std::to_string(i), &parent.GetTransform()));
    // A whole subtree among them, and the same child twice.
    GameObject::Create("grandchild", &children[4]->GetTransform());
    // The order is mixed on purpose: removing 4, 1 and 5 leaves c0, c2 and c3, and the second 1
    // must change nothing.
    for (int i : {4, 1, 5, 1}) engine::Destroy(*children[static_cast<size_t>(i)]);
    Frames(1);
    engine::Transform& t = parent.GetTransform();
    ASSERT_EQ(t.GetChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.GetChild(i).GetGameObject().GetName(),
                  "c" + std::to_string(std::array{0, 2, 3}[static_cast<size_t>(i)]));
        // Indexes close up over the gaps: c2 moves from 2 to 1 and c3 from 3 to 2.
        EXPECT_EQ(t.GetChild(i).GetSiblingIndex(), i);
    }
    EXPECT_FALSE(children[1] || children[4] || children[5]);
    EXPECT_EQ(engine::SceneManager::FindByPath("/parent/c4/grandchild"), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectInPlace) {
    Probe& probe = MakeProbe("p");
    GameObject& object = probe.GetGameObject();
    Ref<Probe> ref(probe);
    // Passing the component destroys just that; passing its object would take the object along.
    engine::Destroy(probe);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindByPath("/p"), &object);
}

// One order of destroying a component and the object that holds it, or that object's parent.
struct DoubleDestroyCase {
    const char* name;
    bool destroyParent;   // destroy the probe's parent object instead of its own
    bool componentFirst;  // destroy the component before the object
};

class DoubleDestroyTest : public LifecycleTest, public ::testing::WithParamInterface<DoubleDestroyCase> {};

TEST_P(DoubleDestroyTest, ComponentDestroyedWithItsObjectRetiresOnce) {
    const DoubleDestroyCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    Probe& probe = MakeProbe("p", &parent.GetTransform());
    Frames(1);
    Journal().clear();

    GameObject& doomed = c.destroyParent ? parent : probe.GetGameObject();
    if (c.componentFirst) engine::Destroy(probe);
    engine::Destroy(doomed);
    if (!c.componentFirst) engine::Destroy(probe);
    Frames(1);

    // Both Destroy calls reach the same probe, one directly and one through its object, yet it is
    // disabled and destroyed once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Orders, DoubleDestroyTest,
                         ::testing::Values(DoubleDestroyCase{"ComponentThenItsObject", false, true},
                                           DoubleDestroyCase{"ComponentThenItsParent", true, true},
                                           DoubleDestroyCase{"ObjectThenItsComponent", false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LifecycleTest, StaleRefNeverReachesANewerObjectInTheSameSlot) {
    Ref<GameObject> old(GameObject::Create("old"));
    engine::Destroy(*old);
    Frames(1);
    GameObject& newer = GameObject::Create("newer");
    EXPECT_FALSE(old);
    // A Ref still gives the id it was made with after its object is gone. The newer object has to
    // get a different one, or the old Ref could resolve to it.
    EXPECT_NE(old.Id(), newer.GetId());
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        void Update() override {
            // Runs in the middle of the update pass. The check keeps it to one probe, as a second
            // would replace the pointer the test reads.
            if (!spawned) spawned = &GameObject::Create("spawned").AddComponent<Probe>();
        }
        Probe* spawned = nullptr;
    };
    Spawner& spawner = GameObject::Create("spawner").AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(spawner.spawned, nullptr);
    // The frame that created the probe must not update it, even though its creation came before
    // the end of the update pass.
    EXPECT_EQ(spawner.spawned->updates, 0);
    Frames(1);
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST_F(LifecycleTest, ComponentQueriesFollowHierarchyAndActivity) {
    Probe& root = MakeProbe("root");
    Probe& hidden = MakeProbe("hidden", &root.GetTransform());
    Probe& leaf = MakeProbe("leaf", &hidden.GetTransform());
    // Hides leaf as well, since it sits below, so the queries for active probes find root alone: 1
    // against 3.
    hidden.GetGameObject().SetActive(false);

    GameObject& object = root.GetGameObject();
    EXPECT_EQ(object.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(object.GetComponentsInChildren<Probe>(true).size(), 3u);
    // The search upward starts at the object itself, so leaf finds its own probe and not the one
    // on its parent.
    EXPECT_EQ(leaf.GetGameObject().GetComponentInParent<Probe>(), &leaf);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Probe>(true).size(), 3u);
}

}  // namespace
