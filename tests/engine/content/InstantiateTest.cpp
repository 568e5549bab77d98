/*
 * Checks how Instantiate copies an object tree, whether the original came from a template file or
 * was built in code. References that point inside the original must point at the matching part of
 * the copy, while those pointing outside stay as they were. Other tests cover when the copy
 * awakes, how a scene overrides fields of a template, and how events bound in JSON reach the copy.
 * The Probe component supplies the evidence: it holds fields and references, and its journal
 * records which hooks ran.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using engine::Vector3;
using testing_support::Probe;

namespace {

class InstantiateTest : public testing_support::EngineTest {};

// References are paths that begin with the template's own root name, and "#Probe" picks a
// component on the object. Once copied, the root may have another name or parent, so a copy can't
// simply look these paths up again.
constexpr const char* kRunnerTemplate = R"({
    "name": "Runner", "tag": "Chibi", "layer": 3,
    "components": [{"type": "Probe", "label": "runner", "number": 4, "other": "/Runner/Body",
                    "partner": "/Runner#Probe", "points": ["/Runner/Body", "/Runner"]}],
    "children": [{"name": "Body", "position": [0, 1, 0]}]
})";

TEST_F(InstantiateTest, CopyRemapsReferencesInsideTheTemplate) {
    WriteContent("templates/Runner.json", kRunnerTemplate);
    GameObject& original = engine::Resources::LoadTemplate("Runner");
    GameObject& crowd = GameObject::Create("Crowd");

    // Passing a parent places the copy under Crowd.
    GameObject& copy = engine::Instantiate(original, &crowd.GetTransform());
    Probe* probe = copy.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    GameObject* body = &copy.GetTransform().GetChild(0).GetGameObject();
    // Compares addresses and not names: the template's Body has the same name, so a reference left
    // pointing at the template would only show up here.
    EXPECT_EQ(probe->other.Get(), body);
    EXPECT_EQ(probe->partner.Get(), probe);
    // `points` holds transforms, so a path to an object gives that object's Transform.
    EXPECT_EQ(probe->points[0].Get(), &body->GetTransform());
    EXPECT_EQ(probe->points[1].Get(), &copy.GetTransform());
    EXPECT_EQ(copy.GetTag(), "Chibi");
    EXPECT_EQ(copy.GetLayer(), 3);
    EXPECT_EQ(copy.GetTransform().GetParent(), &crowd.GetTransform());
    // The template itself never runs: only the copy awoke.
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"runner.Awake", "runner.OnEnable"}));
    // Two Probes exist, the template's and the copy's, but a search must find only the live one.
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Probe>().size() == 1);
}

TEST_F(InstantiateTest, ReferencesOutsideTheTemplateAreKeptAndTemplateChangesReachLaterCopies) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& original = GameObject::Create("Original");
    Probe& probe = original.AddComponent<Probe>();
    // Outside isn't part of Original's tree, so it has no counterpart in the copy and the
    // reference has to stay as it is.
    probe.other = &outside;
    probe.number = 1;

    GameObject& first = engine::Instantiate(original);
    // The first copy keeps 1 because it took its value when it was made. Only copies made from
    // here on see 2.
    probe.number = 2;
    GameObject& second = engine::Instantiate(original);
    EXPECT_EQ(first.GetComponent<Probe>()->other.Get(), &outside);
    EXPECT_EQ(first.GetComponent<Probe>()->number, 1);
    EXPECT_EQ(second.GetComponent<Probe>()->number, 2);
    // Run-time state is not authored, so it is not copied.
    probe.updates = 50;
    EXPECT_EQ(engine::Instantiate(original).GetComponent<Probe>()->updates, 0);
}

TEST_F(InstantiateTest, PlacedCopyAwakesAtItsWorldPosition) {
    // Records where the object stands at the moment Awake runs, which can't be seen any more once
    // Instantiate has returned.
    struct PositionRecorder : engine::Component {
        void Awake() override { atAwake = GetTransform().GetPosition(); }
        Vector3 atAwake;
    };
    engine::TypeRegistry::Add<PositionRecorder>("PositionRecorder");
    GameObject& original = GameObject::Create("Original");
    original.SetActive(false);
    original.AddComponent<PositionRecorder>();
    original.SetActive(true);
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({0, 0, 10});

    GameObject& copy = engine::Instantiate(original, {1, 2, 3}, engine::Quaternion::Identity(), &parent.GetTransform());
    // The position must be set before Awake runs. A copy that awoke first and was moved afterwards
    // would record a different z.
    EXPECT_FLOAT_EQ(copy.GetComponent<PositionRecorder>()->atAwake.z, 3.0f);
    // The position passed in is a world position: with the parent at z = 10, world z = 3 becomes
    // local z = 3 - 10 = -7.
    EXPECT_FLOAT_EQ(copy.GetTransform().GetLocalPosition().z, -7.0f);
}

TEST_F(InstantiateTest, CopyOfInactiveTemplateStaysAsleep) {
    GameObject& original = GameObject::Create("Original");
    original.AddComponent<Probe>();
    original.SetActive(false);
    // Drops what the original wrote while it was active, so anything found below comes from the
    // copy.
    Probe::Journal().clear();
    GameObject& copy = engine::Instantiate(original);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(Probe::Journal().empty());
}

// The scene's Probe entry changes the template's Probe instead of adding a second one: the same
// component has number 9 from the scene and the label "runner" from the template. The root is
// renamed Leader, so the reference written as "/Runner/Body" must now lead to "/Leader/Body".
TEST_F(InstantiateTest, SceneObjectsCanBeTemplateInstancesWithOverrides) {
    WriteContent("templates/Runner.json", kRunnerTemplate);
    WriteContent("scenes/Crowd.json", R"({"objects": [
        {"name": "Leader", "template": "Runner", "position": [2, 0, 0],
         "components": [{"type": "Probe", "number": 9}]}
    ]})");
    SceneManager::LoadSceneNow("Crowd");
    GameObject* leader = SceneManager::FindByPath("/Leader");
    ASSERT_NE(leader, nullptr);
    Probe* probe = leader->GetComponent<Probe>();
    EXPECT_EQ(probe->number, 9);
    EXPECT_EQ(probe->label, "runner");
    EXPECT_EQ(probe->other.Get(), SceneManager::FindByPath("/Leader/Body"));
    EXPECT_FLOAT_EQ(leader->GetTransform().GetPosition().x, 2.0f);
}

TEST_F(InstantiateTest, EditorBoundEventsCallNamedOperationsOnTheCopy) {
    // Minimal component with one event field. Reflect makes the event readable from JSON under the
    // name "onClick".
    struct Clicker : engine::Component {
        static void Reflect(engine::TypeBuilder<Clicker>& type) { type.Field("onClick", &Clicker::onClick); }
        engine::PersistentEvent onClick;
    };
    engine::TypeRegistry::Add<Clicker>("Clicker");
    WriteContent("templates/Button.json", R"({
        "name": "Button",
        "components": [
            {"type": "Probe"},
            {"type": "Clicker", "onClick": [{"target": "/Button#Probe", "method": "Ping"},
                                            {"target": "/Button#Probe", "method": "Add", "arg": 5}]}
        ]})");
    GameObject& copy = engine::Instantiate(engine::Resources::LoadTemplate("Button"));
    // Both entries run: Ping raises `pings` to 1, and Add with the argument 5 takes `number` from
    // 0 to 5.
    copy.GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(copy.GetComponent<Probe>()->pings, 1);
    EXPECT_EQ(copy.GetComponent<Probe>()->number, 5);
    // The template's own Probe is untouched, so the event's targets were moved to the copy along
    // with the other references.
    EXPECT_EQ(engine::Resources::LoadTemplate("Button").GetComponent<Probe>()->pings, 0);
}

// The unknown method has to be reported while the template loads, without the event ever being
// invoked. Otherwise the mistake would only appear when a player pressed the button.
TEST_F(InstantiateTest, EventNamingAMissingOperationIsAContentError) {
    struct Clicker : engine::Component {
        static void Reflect(engine::TypeBuilder<Clicker>& type) { type.Field("onClick", &Clicker::onClick); }
        engine::PersistentEvent onClick;
    };
    engine::TypeRegistry::Add<Clicker>("Clicker");
    WriteContent("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Probe"},
        {"type": "Clicker", "onClick": [{"target": "/Bad#Probe", "method": "Explode"}]}]})");
    try {
        engine::Resources::LoadTemplate("Bad");
        FAIL();
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Explode"), std::string::npos) << error.what();
        // The index tells the author which entry of the event's list is wrong.
        EXPECT_NE(std::string(error.what()).find("onClick[0].target"), std::string::npos) << error.what();
    }
}

}  // namespace
