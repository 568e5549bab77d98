#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ref;
using engine::SceneManager;
using engine::Vector3;

namespace {

using Journal = std::vector<std::string>;

// Writes "<object> enter <other>" / "<object> exit <other>" for every notification, and
// runs an optional action on enter.
class TriggerLog : public engine::Component {
public:
    // One journal for all logging components, so the order of lines across different objects can
    // be checked. Being static, it outlives a test and has to be cleared by the fixture.
    static Journal& Lines() {
        static Journal lines;
        return lines;
    }
    void OnTriggerEnter(BoxCollider& other) override {
        // The line is written before the action runs, so an enter is on record even if the action
        // destroys or disables something.
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(BoxCollider& other) override { Note("exit", other); }

    std::function<void(BoxCollider&)> onEnter;

private:
    void Note(const char* what, const BoxCollider& other) {
        Lines().push_back(GetGameObject().GetName() + " " + what + " " + other.GetGameObject().GetName());
    }
};

// Writes only its enters ("<object> enter-only <other>"); its exits are the default ones.
class EnterOnlyLog : public engine::Component {
public:
    void OnTriggerEnter(BoxCollider& other) override {
        // Shares the journal of TriggerLog, so its lines fall in sequence with the others.
        TriggerLog::Lines().push_back(GetGameObject().GetName() + " enter-only " + other.GetGameObject().GetName());
        if (onEnter) onEnter(other);
    }

    std::function<void(BoxCollider&)> onEnter;
};

// Gives each test an empty physics state and journal, plus helpers to build, move and step boxes.
class TriggerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pairs, the layer matrix and journal lines are static state that an earlier test could
        // have left behind.
        Physics::Reset();
        engine::RegisterPhysicsTypes();
        TriggerLog::Lines().clear();
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: physics first, then the base fixture.
        Physics::Reset();
        EngineTest::TearDown();
    }

    // Builds a unit box that logs what it hears. Each has exactly one TriggerLog, so a reported
    // pair normally yields two lines, one from each side. The returned reference is good only
    // while the object lives.
    static BoxCollider& MakeBox(const std::string& name, Vector3 position, bool trigger = true,
                                engine::Transform* parent = nullptr, int layer = 0) {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<TriggerLog>();
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        return box;
    }
    // One physics step; returns what it reported and clears the journal.
    static Journal Step() {
        Physics::Step();
        Journal lines;
        // Swapping with an empty list hands over the lines and empties the shared journal at once,
        // so the next step reports only its own.
        lines.swap(TriggerLog::Lines());
        return lines;
    }
    // Changes only the transform; nothing is reported until the next Step.
    static void Move(BoxCollider& box, Vector3 position) { box.GetTransform().SetPosition(position); }
};

TEST_F(TriggerTest, PairEntersOnceAndLeavesOnceAcrossMoves) {
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    BoxCollider& runner = MakeBox("runner", {5, 0, 0}, false);
    EXPECT_EQ(Step(), Journal{});

    // The centres are now 0.5 apart and unit boxes meet below 1. One trigger is enough for both
    // sides to be told.
    Move(runner, {0.5f, 0, 0});
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter gate"}));
    // Still overlapping, so the known pair stays silent.
    Move(runner, {-0.3f, 0.2f, 0});
    EXPECT_EQ(Step(), Journal{});
    Move(gate, {0, 0, 0.4f});  // either side may move
    EXPECT_EQ(Step(), Journal{});

    // The gate is at z = 0.4, leaving 2.6 between the centres.
    Move(runner, {0, 0, 3});
    EXPECT_EQ(Step(), (Journal{"gate exit runner", "runner exit gate"}));
    EXPECT_EQ(Step(), Journal{});
    Move(runner, {0, 0, 0});
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter gate"}));
}

// A box is placed from what it was last made from while its transform reports no change.
// A new parent with the local values kept must still show: here the gate, long along its
// own x, lies along the road under the turned parent and across it under the other.
TEST_F(TriggerTest, NewParentWithTheSameLocalValuesPlacesTheBoxAfresh) {
    engine::Transform& turned = GameObject::Create("turned").GetTransform();
    engine::Transform& plain = GameObject::Create("plain").GetTransform();
    turned.SetPosition({10, 0, 20});
    turned.SetEulerAngles({0, 90, 0});
    plain.SetPosition({10, 0, 0});
    BoxCollider& gate = MakeBox("gate", {10, 0, 20}, true, &turned);
    gate.size = {4, 1, 0.3f};
    MakeBox("runner", {11.5f, 0, 0}, false);
    EXPECT_EQ(Step(), Journal{});
    gate.GetTransform().SetParent(&plain, false);
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter gate"}));
    for (int frame = 1; frame <= 3; ++frame) {
        gate.GetTransform().SetLocalPosition(gate.GetTransform().GetLocalPosition());  // set, not changed
        plain.SetPosition({10, 0, 0.1f * static_cast<float>(frame)});
        EXPECT_EQ(Step(), Journal{}) << "frame " << frame;
    }
    gate.GetTransform().SetParent(&turned, false);
    turned.SetPosition({10, 0, 0});
    EXPECT_EQ(Step(), (Journal{"gate exit runner", "runner exit gate"}));
}

TEST_F(TriggerTest, LeavesComeBeforeEntersInOneStep) {
    MakeBox("blue", {0, 0, 0});
    MakeBox("red", {0, 0, 4});
    BoxCollider& runner = MakeBox("runner", {0, 0, 0.5f});
    Step();
    // One move ends the pair with blue and starts the one with red, 0.2 away, so both kinds of
    // notice fall into the same step.
    Move(runner, {0, 0, 3.8f});
    EXPECT_EQ(Step(), (Journal{"blue exit runner", "runner exit blue", "red enter runner", "runner enter red"}));
}

TEST_F(TriggerTest, NotificationsReachEveryComponentOfBothObjects) {
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    // A second log on the same object gives a second line, and the gate's components all hear
    // before the runner's do.
    gate.GetGameObject().AddComponent<TriggerLog>();
    MakeBox("runner", {0, 0, 0.5f});
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "gate enter runner", "runner enter gate"}));
}

TEST_F(TriggerTest, ComponentsWithoutAHandlerArePassedOverAndTheOthersStillHear) {
    // The gate: Transform, TriggerLog, BoxCollider, EnterOnlyLog, TriggerLog. Components
    // that keep a default handler are passed over from their first notice on.
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    auto& enterOnly = gate.GetGameObject().AddComponent<EnterOnlyLog>();
    gate.GetGameObject().AddComponent<TriggerLog>();
    BoxCollider& runner = MakeBox("runner", {0, 0, 0.5f});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Step(),
                  (Journal{"gate enter runner", "gate enter-only runner", "gate enter runner", "runner enter gate"}));
        Move(runner, {0, 0, 10});
        EXPECT_EQ(Step(), (Journal{"gate exit runner", "gate exit runner", "runner exit gate"}));
        Move(runner, {0, 0, 0.5f});
    }
    // A handler that switches the other side off still silences the components after it.
    enterOnly.onEnter = [](BoxCollider& other) { other.SetEnabled(false); };
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "gate enter-only runner"}));
}

TEST_F(TriggerTest, OnlyPairsWithATriggerMeet) {
    // These overlap by half a box, but neither is a trigger.
    MakeBox("wallA", {0, 0, 0}, false);
    MakeBox("wallB", {0.5f, 0, 0}, false);
    EXPECT_EQ(Step(), Journal{});
    MakeBox("coin", {0.2f, 0, 0}, true);
    // The coin meets both walls, and each wall, created earlier, is told before the coin.
    EXPECT_EQ(Step(), (Journal{"wallA enter coin", "coin enter wallA", "wallB enter coin", "coin enter wallB"}));
}

// Ways for a collider to stop taking part while it overlaps; `stop` and `resume` act on
// the runner's collider.
struct StopCase {
    const char* name;
    std::function<void(BoxCollider&)> stop;
    std::function<void(BoxCollider&)> resume;
};

TEST_F(TriggerTest, ColliderThatStopsTakingPartSendsNothingMore) {
    const StopCase cases[] = {
        {"disable collider", [](BoxCollider& c) { c.SetEnabled(false); }, [](BoxCollider& c) { c.SetEnabled(true); }},
        {"deactivate object", [](BoxCollider& c) { c.GetGameObject().SetActive(false); },
         [](BoxCollider& c) { c.GetGameObject().SetActive(true); }},
        {"deactivate parent", [](BoxCollider& c) { c.GetTransform().GetParent()->GetGameObject().SetActive(false); },
         [](BoxCollider& c) { c.GetTransform().GetParent()->GetGameObject().SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is there in every case so that all three share one scene, though only the
        // last case switches it off.
        GameObject& crowd = GameObject::Create("crowd");
        MakeBox("gate", {0, 0, 0});
        BoxCollider& runner = MakeBox("runner", {0, 0, 0.5f}, false, &crowd.GetTransform());
        EXPECT_EQ(Step().size(), 2u);

        c.stop(runner);
        Move(runner, {0, 0, 10});  // even moving away while out reports no leave
        EXPECT_EQ(Step(), Journal{});
        Move(runner, {0, 0, 0.5f});
        // Back in the overlap but still out of play, so there is no enter either.
        EXPECT_EQ(Step(), Journal{});
        c.resume(runner);
        // Resuming counts as a new meeting, although no exit was sent when the runner stopped.
        EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter gate"}));
        Move(runner, {0, 0, 10});
        EXPECT_EQ(Step(), (Journal{"gate exit runner", "runner exit gate"}));

        // The next case reuses the same names and places; a leftover gate would add lines to its
        // journal.
        SceneManager::Reset();
    }
}

TEST_F(TriggerTest, ColliderSwitchedOffAndOnBetweenStepsEntersAfresh) {
    MakeBox("gate", {0, 0, 0});
    BoxCollider& runner = MakeBox("runner", {0, 0, 0.5f});
    Step();
    // No step runs in between, yet the old pair is forgotten: the next step reports an enter with
    // no exit before it.
    runner.SetEnabled(false);
    runner.SetEnabled(true);
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter gate"}));
}

TEST_F(TriggerTest, DestroyedColliderSendsNothingMore) {
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    BoxCollider& runner = MakeBox("runner", {0, 0, 0.5f});
    Step();
    // Destroy only marks the object, so the runner reference may still be used up to EndOfFrame,
    // but not after it.
    engine::Destroy(runner.GetGameObject());
    Move(runner, {0, 0, 10});
    // Marked objects linger until the frame ends but meet nothing.
    EXPECT_EQ(Step(), Journal{});
    Move(runner, {0, 0, 0});
    EXPECT_EQ(Step(), Journal{});
    SceneManager::EndOfFrame();
    EXPECT_EQ(Step(), Journal{});
    // The survivor still meets newcomers.
    MakeBox("late", {0, 0, -0.5f});
    EXPECT_EQ(Step(), (Journal{"gate enter late", "late enter gate"}));
    EXPECT_TRUE(gate.IsActiveAndEnabled());
}

TEST_F(TriggerTest, CollidersDestroyedTogetherLeaveTheOthersMeetingAsBefore) {
    MakeBox("gate", {0, 0, 0});
    std::vector<BoxCollider*> runners;
    runners.reserve(12);
    for (int i = 0; i < 12; ++i)
        runners.push_back(&MakeBox("r" + std::to_string(i), {0, 0, 0.04f * static_cast<float>(i)}, false));
    EXPECT_EQ(Step().size(), 2 * runners.size());
    // The first ones, neighbours and the last registered: each leaves a place that a
    // survivor from the back may take, and must be looked at in turn.
    const std::vector<int> doomed{0, 1, 6, 10, 11};
    for (int i : doomed) engine::Destroy(runners[static_cast<size_t>(i)]->GetGameObject());
    EXPECT_EQ(Step(), Journal{});
    SceneManager::EndOfFrame();
    EXPECT_EQ(Step(), Journal{});
    Journal exits;
    for (int i : {2, 3, 4, 5, 7, 8, 9}) {
        Move(*runners[static_cast<size_t>(i)], {0, 0, 5});
        exits.push_back("gate exit r" + std::to_string(i));
        exits.push_back("r" + std::to_string(i) + " exit gate");
    }
    EXPECT_EQ(Step(), exits);
}

TEST_F(TriggerTest, HandlerMayDestroyTheOtherObjectDuringEnter) {
    BoxCollider& saw = MakeBox("saw", {0, 0, 0});
    MakeBox("runnerA", {0, 0, 0.3f});
    MakeBox("runnerB", {0, 0, -0.3f});
    // The handler runs while the step is still delivering, so the rest of that step has to cope
    // with objects just marked.
    saw.GetGameObject().GetComponent<TriggerLog>()->onEnter = [](BoxCollider& other) {
        engine::Destroy(other.GetGameObject());
    };
    // The saw registered first, so it hears each enter first; a destroyed runner hears nothing.
    EXPECT_EQ(Step(), (Journal{"saw enter runnerA", "saw enter runnerB"}));
    // The destroyed runners cause no exit on the saw's side, neither now nor after the frame ends.
    EXPECT_EQ(Step(), Journal{});
    SceneManager::EndOfFrame();
    EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, HandlerChangesAreSeenAtTheNextStep) {
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    MakeBox("runner", {0, 0, 0.5f});
    MakeBox("other", {0, 0, -0.4f});
    gate.GetGameObject().GetComponent<TriggerLog>()->onEnter = [&gate](BoxCollider& who) {
        if (who.GetGameObject().GetName() == "runner") {
            // A spawned collider on top of the gate, and the gate switched off mid-step.
            MakeBox("spawned", {0, 0, 0});
            gate.SetEnabled(false);
        }
    };
    // The gate stops at its first enter: the runner and "other" never hear from it.
    EXPECT_EQ(Step(), (Journal{"gate enter runner", "runner enter other", "other enter runner"}));
    EXPECT_EQ(Step(),
              (Journal{"runner enter spawned", "spawned enter runner", "other enter spawned", "spawned enter other"}));
}

TEST_F(TriggerTest, LayerMatrixAndLayerChanges) {
    constexpr int kRunners = 3;
    constexpr int kGates = 5;
    // A layer can be set to ignore itself. The third argument, left out here, defaults to
    // ignoring; passing false switches the pair on again.
    Physics::IgnoreLayerCollision(kRunners, kRunners);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRunners, kRunners));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kRunners, kGates));

    BoxCollider& a = MakeBox("a", {0, 0, 0}, true, nullptr, kRunners);
    MakeBox("b", {0.5f, 0, 0}, true, nullptr, kRunners);
    EXPECT_EQ(Step(), Journal{});

    MakeBox("gate", {0, 0, 0.5f}, true, nullptr, kGates);
    EXPECT_EQ(Step(), (Journal{"a enter gate", "gate enter a", "b enter gate", "gate enter b"}));

    // Switching a layer pair off ends its pairs with a leave at the next step.
    Physics::IgnoreLayerCollision(kGates, kRunners);
    // Set as gates against runners and read as runners against gates: the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRunners, kGates));
    EXPECT_EQ(Step(), (Journal{"a exit gate", "gate exit a", "b exit gate", "gate exit b"}));
    Physics::IgnoreLayerCollision(kRunners, kGates, false);
    EXPECT_EQ(Step().size(), 4u);

    // A runner moved to another layer is judged by that layer's row of the matrix, from
    // the next step on.
    constexpr int kGhosts = 6;
    Physics::IgnoreLayerCollision(kGhosts, kGates);
    a.GetGameObject().SetLayer(kGhosts);
    // Ghosts ignore gates but not runners, so a leaves the gate and meets b for the first time.
    // The pair of b and the gate is unchanged and silent.
    EXPECT_EQ(Step(), (Journal{"a exit gate", "gate exit a", "a enter b", "b enter a"}));
}

TEST_F(TriggerTest, BadLayersAreRefusedAndMeetNothing) {
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(LogContains("0..31"));
    // The refused call stores nothing, and asking about a bad layer answers false.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 40));
    MakeBox("gate", {0, 0, 0});
    // 32 is the first layer past the valid range. The box overlaps the gate and still meets
    // nothing.
    MakeBox("lost", {0, 0, 0.5f}, true, nullptr, 32);
    EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, ResetForgetsMatrixAndPairs) {
    Physics::IgnoreLayerCollision(1, 2);
    MakeBox("gate", {0, 0, 0});
    MakeBox("runner", {0, 0, 0.5f});
    Step();
    Physics::Reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
    // Colliders stay; the pair is new again.
    EXPECT_EQ(Step().size(), 2u);
}

TEST_F(TriggerTest, RotationScaleCenterAndSizeShapeTheBox) {
    // A gate turned 45 degrees reaches x = 0.707 with its corner only.
    BoxCollider& gate = MakeBox("gate", {0, 0, 0});
    // The neighbour at 1.1 begins at x = 0.6, inside the 0.707 the corner reaches.
    gate.GetTransform().SetEulerAngles({0, 45, 0});
    MakeBox("corner", {1.1f, 0, 0}, false);
    MakeBox("diagonal", {0.9f, 0, 0.9f}, false);  // its bounds overlap the gate's, the box does not
    // The corner and diagonal boxes overlap each other as well, but neither is a trigger.
    EXPECT_EQ(Step(), (Journal{"gate enter corner", "corner enter gate"}));
    SceneManager::Reset();

    // A parent's scale stretches the child's box until it meets its neighbour.
    GameObject& crowd = GameObject::Create("crowd");
    MakeBox("runner", {0, 0, 0}, true, &crowd.GetTransform());
    BoxCollider& wall = MakeBox("wall", {1.9f, 0, 0});
    EXPECT_EQ(Step(), Journal{});
    // The runner's reach grows from 0.5 to 1.5, past the wall's near face at 1.9 - 0.5 = 1.4.
    crowd.GetTransform().SetLocalScale({3, 1, 1});
    EXPECT_EQ(Step(), (Journal{"runner enter wall", "wall enter runner"}));
    crowd.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(Step().size(), 2u);

    // center and size are read every step, in the object's local units.
    wall.center = {-1.0f, 0, 0};
    EXPECT_EQ(Step().size(), 2u);
    wall.center = Vector3::Zero();
    EXPECT_EQ(Step().size(), 2u);
    wall.size = {3.0f, 1, 1};
    EXPECT_EQ(Step().size(), 2u);
}

TEST_F(TriggerTest, TemplatesNeverMeetAndCopiesDo) {
    // The raw string is the template file that LoadTemplate reads. The box covers x -2..2, y 0..2
    // and z -0.25..0.25 around the object, so a runner at (1.5, 1, 0) is well inside it.
    WriteContent("templates/Gate.json", R"({
        "name": "Gate", "tag": "Gate", "layer": 4,
        "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [4, 2, 0.5], "isTrigger": true}]})");
    GameObject& stored = engine::Resources::LoadTemplate("Gate");
    BoxCollider& runner = MakeBox("runner", {1.5f, 1, 0});
    // The loaded template holds a trigger collider over the runner, but only an instantiated copy
    // takes part.
    EXPECT_EQ(Step(), Journal{});

    GameObject& copy = engine::Instantiate(stored);
    BoxCollider* box = copy.GetComponent<BoxCollider>();
    // Ends the test if the collider was not copied, as the next lines dereference it.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vector3(4, 2, 0.5f));
    EXPECT_TRUE(box->isTrigger);
    bool sawGateTag = false;
    runner.GetGameObject().GetComponent<TriggerLog>()->onEnter = [&](BoxCollider& other) {
        // Captured by reference and set during the step, so the flag must be checked after Step.
        sawGateTag = other.CompareTag("Gate");
    };
    // One line instead of two, because the copy carries no TriggerLog.
    EXPECT_EQ(Step(), (Journal{"runner enter Gate"}));
    EXPECT_TRUE(sawGateTag);
}

// Gates standing still on one moving parent meet each other once; one that joins them long
// after the others (its registration far from theirs) and leaves again is reported like
// any other, and so are the stack's pairs when the stack is switched off.
TEST_F(TriggerTest, StackedGatesOnAMovingParentEnterOnceAndLeaveWhenTheyChange) {
    GameObject& road = GameObject::Create("road");
    MakeBox("a", {0, 0, 0}, true, &road.GetTransform());
    MakeBox("b", {0, 0, 0.2f}, true, &road.GetTransform());
    EXPECT_EQ(Step(), (Journal{"a enter b", "b enter a"}));
    for (int frame = 1; frame < 4; ++frame) {
        road.GetTransform().SetPosition({0, 0, -0.5f * static_cast<float>(frame)});
        EXPECT_EQ(Step(), Journal{}) << "frame " << frame;
    }
    BoxCollider& flicker = MakeBox("flicker", {50, 0, 0});
    for (int i = 0; i < 30000; ++i) flicker.SetEnabled(i % 2 == 1);
    BoxCollider& late = MakeBox("late", {0, 0, 0}, true, &road.GetTransform());
    late.GetTransform().SetLocalPosition({0, 0, 0.1f});
    EXPECT_EQ(Step(), (Journal{"a enter late", "late enter a", "b enter late", "late enter b"}));
    road.GetTransform().SetPosition({0, 0, -3});
    EXPECT_EQ(Step(), Journal{});
    road.GetTransform().SetPosition({0, 0, -3.5f});
    EXPECT_EQ(Step(), Journal{});
    late.GetTransform().SetLocalPosition({0, 0, 5});
    EXPECT_EQ(Step(), (Journal{"a exit late", "late exit a", "b exit late", "late exit b"}));
    road.GetTransform().SetPosition({0, 0, -4});
    EXPECT_EQ(Step(), Journal{});
    late.GetTransform().SetLocalPosition({0, 0, 0.1f});
    EXPECT_EQ(Step(), (Journal{"a enter late", "late enter a", "b enter late", "late enter b"}));
    EXPECT_EQ(Step(), Journal{});
    Physics::IgnoreLayerCollision(0, 0);
    EXPECT_EQ(Step(), (Journal{"a exit b", "b exit a", "a exit late", "late exit a", "b exit late", "late exit b"}));
    Physics::IgnoreLayerCollision(0, 0, false);
    EXPECT_EQ(Step(),
              (Journal{"a enter b", "b enter a", "a enter late", "late enter a", "b enter late", "late enter b"}));
    EXPECT_EQ(Step(), Journal{});
}

TEST_F(TriggerTest, ManyCollidersMatchAllPairComparison) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> angle(0.0f, 90.0f);
    std::uniform_int_distribution<int> layer(0, 3);
    Physics::IgnoreLayerCollision(1, 1);
    Physics::IgnoreLayerCollision(2, 3);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 150; ++i) {
        BoxCollider& box = MakeBox("b" + std::to_string(i), {place(random), place(random) * 0.2f, place(random)},
                                   i % 4 != 0, nullptr, layer(random));
        box.GetTransform().SetEulerAngles({0, angle(random), i % 5 == 0 ? angle(random) : 0.0f});
        boxes.push_back(&box);
    }
    size_t expected = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const BoxCollider& a = *boxes[i];
            const BoxCollider& b = *boxes[j];
            if (!a.isTrigger && !b.isTrigger) continue;
            if (Physics::GetIgnoreLayerCollision(a.GetGameObject().GetLayer(), b.GetGameObject().GetLayer())) continue;
            const auto boxA =
                engine::OrientedBox::FromLocalBox(a.GetTransform().LocalToWorldMatrix(), a.center, a.size);
            const auto boxB =
                engine::OrientedBox::FromLocalBox(b.GetTransform().LocalToWorldMatrix(), b.center, b.size);
            if (engine::BoxesOverlap(boxA, boxB)) ++expected;
        }
    }
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(Step().size(), 2 * expected);
    EXPECT_EQ(Step(), Journal{});
}

}  // namespace
