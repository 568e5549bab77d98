/*
 * Checks the order of the steps within one Engine::Frame, and that Engine::Reset leaves no tween
 * or routine behind. Hooks, component callbacks, routines and a tween append words to one shared
 * journal, which is compared with the expected order: input, Start, triggers, Update, routines,
 * tweens, dispatch, render, end-of-frame routines and last the destruction asked for during
 * Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/EndOfFrame.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string> journal;

// Notes each step of the frame it takes part in; destroys itself in its first Update.
class Stepper : public engine::Component {
public:
    void Start() override { journal.push_back("start"); }
    void Update() override {
        journal.push_back("update");
        // Only asks for destruction: OnDestroy is expected after the end-of-frame routine, so the
        // object still exists for the rest of the frame.
        engine::Destroy(GetGameObject());
    }
    void OnTriggerEnter(engine::BoxCollider&) override { journal.push_back("trigger"); }
    void OnDestroy() override { journal.push_back("destroyed"); }
};

// Starts a tween and a routine from its OnDestroy, as an effect spawned on the way out would.
class SpawnsOnTheWayOut : public engine::Component {
public:
    // Not owned. It must be set before the object is destroyed, as OnDestroy dereferences it.
    engine::Material* material = nullptr;
    void OnDestroy() override {
        // Tween and routine both belong to the material, which outlives the object, so destroying
        // the object alone would not end them.
        engine::Tweens::FloatProperty(
            *material, [](engine::Object& m) { return static_cast<engine::Material&>(m).color.a; },
            [](engine::Object& m, float a) { static_cast<engine::Material&>(m).color.a = a; }, 0.0f, 1.0f);
        engine::StartRoutine(*material, Forever());
    }
    static engine::Routine Forever() {
        for (;;) co_await engine::NextFrame{};
    }
};

engine::Routine NoteNextFrame() {
    co_await engine::NextFrame{};
    journal.push_back("routine");
}

engine::Routine NoteEndOfFrame() {
    co_await engine::EndOfFrame{};
    journal.push_back("end-of-frame routine");
}

class EngineFrameTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
    void TearDown() override {
        // The hooks are held by Engine and not by the fixture, so without this they would still be
        // called in later tests.
        Engine::SetHooks({});
        EngineTest::TearDown();
    }
};

TEST_F(EngineFrameTest, FrameRunsItsStepsInOrder) {
    Engine::SetHooks({[] { journal.push_back("input"); }, [] { journal.push_back("dispatch"); },
                      [] { journal.push_back("render"); }});
    GameObject& runner = GameObject::Create("Runner");
    runner.AddComponent<engine::BoxCollider>().isTrigger = true;
    runner.AddComponent<Stepper>();
    // Left where it was created, like Runner, so the two triggers overlap and the first frame
    // reports an entry.
    GameObject::Create("Gate").AddComponent<engine::BoxCollider>().isTrigger = true;
    // The routines are owned by objects other than Runner, whose destruction could otherwise end
    // them.
    engine::StartRoutine(GameObject::Create("Host"), NoteNextFrame());
    engine::StartRoutine(GameObject::Create("Host2"), NoteEndOfFrame());
    engine::Material dial("dial", engine::Color::White());
    engine::Tweens::FloatProperty(
        dial, [](engine::Object& m) { return static_cast<engine::Material&>(m).color.a; },
        [](engine::Object& m, float a) { static_cast<engine::Material&>(m).color.a = a; }, 0.0f, 0.001f)
        .OnComplete([] { journal.push_back("tween"); });

    Engine::Frame(Engine::kHeadlessFrameSeconds);

    EXPECT_EQ(journal, (std::vector<std::string>{"input", "start", "trigger", "update", "routine", "tween", "dispatch",
                                                 "render", "end-of-frame routine", "destroyed"}));
}

TEST_F(EngineFrameTest, ResetLeavesNoTweenOrRoutineThatTeardownHooksStarted) {
    engine::Material dial("dial", engine::Color::White());
    GameObject::Create("Effect").AddComponent<SpawnsOnTheWayOut>().material = &dial;
    Engine::Frames(1);

    // OnDestroy runs in here, so tweens and routines have to be cleared after the objects are torn
    // down, not just before.
    Engine::Reset();

    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);
}

}  // namespace
