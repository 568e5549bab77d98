/*
 * Checks when a scene change takes effect, where objects created during an unload end up, and how
 * scene files reach the installed builder. Small components act from their own lifecycle hooks:
 * one asks for another scene, the other spawns objects. The tests then compare the active scene,
 * its roots, the object counts, the probe journal and the log with what they expect. The scene
 * builder is state shared through SceneManager, so tests that replace it install the standard one
 * again before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/content/SceneBuild.h"
#include "engine/core/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using testing_support::Probe;

namespace {

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("scenes/Road.json", R"({"objects": [
            {"name": "Road", "components": [{"type": "Probe", "label": "road"}],
             "children": [{"name": "Gate", "components": [{"type": "Probe", "label": "gate"}]}]}]})");
        // Holds one plain root, so finding /Fresh proves that Next was built, and a root list of
        // just "Fresh" proves that nothing else came along.
        WriteContent("scenes/Next.json", R"({"objects": [{"name": "Fresh"}]})");
    }

    // Keeps the order GetRootObjects gives, so comparing with a list checks the order and number
    // of the roots as well as their names.
    static std::vector<std::string> RootNames(int sceneHandle) {
        std::vector<std::string> names;
        for (GameObject* root : SceneManager::GetRootObjects(sceneHandle)) names.push_back(root->GetName());
        return names;
    }
};

// --- loading a scene from inside a frame ---

enum class LoadFrom { Start, Update, OnDestroy };

// Calls LoadSceneNow("Next") from one hook, then keeps using itself, as game code does.
class SceneSwitcher : public engine::Component {
public:
    void Start() override { SwitchIf(LoadFrom::Start); }
    void Update() override { SwitchIf(LoadFrom::Update); }
    void OnDestroy() override { SwitchIf(LoadFrom::OnDestroy); }

    LoadFrom when = LoadFrom::Update;
    // Must be set before the chosen hook runs, and the string must outlive the component, because
    // SwitchIf writes through it without a null check.
    std::string* activeAfterCall = nullptr;

private:
    // Both writes after LoadSceneNow touch this component, so they count on the call returning
    // with the old scene, and the switcher in it, still standing. The name read there shows which
    // scene was active at that moment.
    void SwitchIf(LoadFrom hook) {
        if (hook != when || switched_) return;
        SceneManager::LoadSceneNow("Next");
        switched_ = true;
        *activeAfterCall = SceneManager::GetActiveScene().name;
    }
    // Keeps a hook that runs repeatedly, such as Update, from asking for the scene again.
    bool switched_ = false;
};

struct InFrameLoadCase {
    // Serves both as the test's name suffix and in the failure message.
    const char* hook;
    LoadFrom when;
};

class InFrameLoadTest : public SceneManagerTest, public ::testing::WithParamInterface<InFrameLoadCase> {};

TEST_P(InFrameLoadTest, LoadSceneNowDuringAFrameIsDeferredToItsEnd) {
    SceneManager::LoadSceneNow("Road");
    // The Ref must read as empty once Road's objects have gone, which shows that the old scene was
    // really torn down by the end.
    Ref<Probe> roadProbe(SceneManager::FindByPath("/Road")->GetComponent<Probe>());
    std::string activeAfterCall;
    SceneSwitcher& switcher = GameObject::Create("Switcher").AddComponent<SceneSwitcher>();
    switcher.when = GetParam().when;
    switcher.activeAfterCall = &activeAfterCall;
    // A component after the switcher in every list the frame walks.
    GameObject::Create("Bystander").AddComponent<Probe>();
    // Destroying before the frame starts leaves the object's removal to the frame itself, so its
    // OnDestroy asks for the scene while the frame is running.
    if (GetParam().when == LoadFrom::OnDestroy) engine::Destroy(switcher.GetGameObject());

    Frames(1);

    // An empty string here would mean that the hook never ran; "Next" would mean that the load
    // happened inside the call.
    EXPECT_EQ(activeAfterCall, "Road") << "the scene was torn down inside " << GetParam().hook;
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(SceneManager::FindByPath("/Fresh"), nullptr);
    EXPECT_FALSE(roadProbe);
    EXPECT_TRUE(LogContains("\"Next\"") && LogContains("waits for the end of the frame"));
}

INSTANTIATE_TEST_SUITE_P(Hooks, InFrameLoadTest,
                         ::testing::Values(InFrameLoadCase{"Start", LoadFrom::Start},
                                           InFrameLoadCase{"Update", LoadFrom::Update},
                                           InFrameLoadCase{"OnDestroy", LoadFrom::OnDestroy}),
                         [](const auto& testCase) { return std::string(testCase.param.hook); });

TEST_F(SceneManagerTest, LoadSceneNowBetweenFramesIsImmediate) {
    // A completed frame comes first, to show that its end leaves nothing behind that would make
    // the next load wait.
    Frames(1);
    SceneManager::LoadSceneNow("Road");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
    EXPECT_NE(SceneManager::FindByPath("/Road/Gate"), nullptr);
    EXPECT_FALSE(LogContains("waits for the end"));
}

// The chain is: loading Third tears Road down, the switcher's OnDestroy asks for Next, Third is
// finished first, and Next stays pending until the end of the following frame.
TEST_F(SceneManagerTest, LoadSceneNowFromATeardownHookWaitsForTheSceneChangeToFinish) {
    WriteContent("scenes/Third.json", R"({"objects": [{"name": "Third"}]})");
    SceneManager::LoadSceneNow("Road");
    std::string activeAfterCall;
    SceneSwitcher& switcher = GameObject::Create("Switcher").AddComponent<SceneSwitcher>();
    switcher.when = LoadFrom::OnDestroy;
    switcher.activeAfterCall = &activeAfterCall;

    SceneManager::LoadSceneNow("Third");  // between frames: the switcher's OnDestroy asks for Next

    EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
    EXPECT_EQ(SceneManager::FindByPath("/Fresh"), nullptr);  // Next was not built inside the change
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(SceneManager::FindByPath("/Fresh"), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("/Third"), nullptr);
    // Comparing the whole root list also catches a leftover from Third or Road that the path
    // lookups would not name.
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene().handle), std::vector<std::string>{"Fresh"});
}

// --- objects created while a scene unloads ---

enum class SpawnIn { OnDisable, OnDestroy, EveryOnDestroy };

// Creates a "Debris" object with a probe from one of its teardown hooks. With EveryOnDestroy
// the debris spawns again when it goes, so the scene never empties by itself.
class DebrisSpawner : public engine::Component {
public:
    void OnDisable() override {
        if (when == SpawnIn::OnDisable) Spawn();
    }
    void OnDestroy() override {
        // Covers both OnDestroy and EveryOnDestroy; the two differ only in what Spawn puts on the
        // debris.
        if (when != SpawnIn::OnDisable) Spawn();
    }

    SpawnIn when = SpawnIn::OnDestroy;

private:
    void Spawn() const {
        GameObject& debris = GameObject::Create("Debris");
        debris.AddComponent<Probe>().label = "debris";
        // Only in this mode does the debris carry a spawner with the same setting, so each one
        // leaves another behind. In the other modes the chain stops after one object.
        if (when == SpawnIn::EveryOnDestroy) debris.AddComponent<DebrisSpawner>().when = when;
    }
};

struct UnloadSpawnCase {
    const char* hook;
    SpawnIn when;
};

class UnloadSpawnTest : public SceneManagerTest, public ::testing::WithParamInterface<UnloadSpawnCase> {};

// Next is loaded first for the baseline counts, then Road, then Next again. The same content is
// live at both counts, so a single surviving debris object would raise ObjectCount by one.
TEST_P(UnloadSpawnTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    SceneManager::LoadSceneNow("Next");
    // Counted besides the scene's own objects, to catch something that has left the scene but is
    // still registered in the table.
    const size_t liveWithNextOnly = engine::ObjectTable::LiveCount();
    const size_t objectsWithNextOnly = SceneManager::ObjectCount();

    SceneManager::LoadSceneNow("Road");
    SceneManager::FindByPath("/Road/Gate")->AddComponent<DebrisSpawner>().when = GetParam().when;
    // Emptied after Road is set up, so the debris entry looked for below can only come from this
    // unload.
    Probe::Journal().clear();
    const engine::Scene next = SceneManager::LoadSceneNow("Next");

    EXPECT_EQ(RootNames(next.handle), std::vector<std::string>{"Fresh"});
    EXPECT_EQ(SceneManager::FindByPath("/Debris"), nullptr);
    EXPECT_EQ(SceneManager::ObjectCount(), objectsWithNextOnly);
    EXPECT_EQ(engine::ObjectTable::LiveCount(), liveWithNextOnly);
    // The debris lived in the unloading scene, so it went through its whole lifecycle.
    const auto& journal = Probe::Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "debris.OnDestroy"), journal.end());
}

// EveryOnDestroy is absent because its scene never empties, so its debris ends up elsewhere; the
// next test covers it.
INSTANTIATE_TEST_SUITE_P(Hooks, UnloadSpawnTest,
                         ::testing::Values(UnloadSpawnCase{"OnDisable", SpawnIn::OnDisable},
                                           UnloadSpawnCase{"OnDestroy", SpawnIn::OnDestroy}),
                         [](const auto& testCase) { return std::string(testCase.param.hook); });

// The unload has to give up at some point, since each debris object destroyed creates the next.
// The last one then joins the new scene, listed after Fresh, and adds exactly one to the count.
TEST_F(SceneManagerTest, SceneThatSpawnsOnEveryUnloadPassHandsItsLastObjectsToTheNewScene) {
    SceneManager::LoadSceneNow("Next");
    const size_t objectsWithNextOnly = SceneManager::ObjectCount();
    SceneManager::LoadSceneNow("Road");
    SceneManager::FindByPath("/Road")->AddComponent<DebrisSpawner>().when = SpawnIn::EveryOnDestroy;

    const engine::Scene next = SceneManager::LoadSceneNow("Next");

    EXPECT_EQ(RootNames(next.handle), (std::vector<std::string>{"Fresh", "Debris"}));
    EXPECT_EQ(SceneManager::ObjectCount(), objectsWithNextOnly + 1);
    ASSERT_NE(SceneManager::FindByPath("/Debris"), nullptr);
    // The object handed over must still be active in its new scene, not left half torn down.
    EXPECT_TRUE(SceneManager::FindByPath("/Debris")->ActiveInHierarchy());
    EXPECT_TRUE(LogContains("\"Road\" kept creating objects while it unloaded"));
}

// --- the builder that turns scene files into objects ---

// Builds one root object named after nothing in any file, so the test sees that the scene
// manager used the installed builder rather than reading the file itself.
class OneObjectBuilder : public engine::SceneBuilder {
public:
    explicit OneObjectBuilder(int sceneHandle) : sceneHandle_(sceneHandle) {}
    float Step() override {
        // Creates the object on the first call only, so RunToEnd after a Step does not add a
        // second "Built".
        if (!done_) SceneManager::CreateObjectInScene("Built", sceneHandle_);
        done_ = true;
        return 1.0f;
    }
    void RunToEnd() override { Step(); }
    bool IsDone() const override { return done_; }

private:
    int sceneHandle_;
    bool done_ = false;
};

TEST_F(SceneManagerTest, ScenesAreBuiltByTheInstalledBuilderFromTheirFileUnderTheContentRoot) {
    std::filesystem::path askedFile;
    // Starts as true so that the check below fails if the maker is never called.
    bool handleWasLive = true;
    SceneManager::SetSceneBuilderMaker([&](const std::filesystem::path& file, int sceneHandle) {
        askedFile = file;
        // Records that the handle is given to the builder before the scene counts as live.
        handleWasLive = SceneManager::IsSceneLive(sceneHandle);
        return std::make_unique<OneObjectBuilder>(sceneHandle);
    });
    const engine::Scene scene = SceneManager::LoadSceneNow("Road");
    // The maker above holds references to this test's locals, so it is replaced before they go out
    // of scope.
    engine::SceneBuild::Install();

    EXPECT_EQ(askedFile, SceneManager::GetContentRoot() / "scenes" / "Road.json");
    EXPECT_FALSE(handleWasLive);
    EXPECT_EQ(RootNames(scene.handle), std::vector<std::string>{"Built"});
}

// The two ways of loading fail differently: LoadSceneNow throws to its caller, while the load
// queued by LoadScene fails inside the frame, which logs it and carries on. Road stays active
// after both.
TEST_F(SceneManagerTest, WithoutABuilderALoadFailsAsBadContentAndTheSceneStays) {
    SceneManager::LoadSceneNow("Road");
    SceneManager::SetSceneBuilderMaker(nullptr);

    EXPECT_THROW(SceneManager::LoadSceneNow("Next"), engine::ContentError);
    SceneManager::LoadScene("Next");
    Frames(1);
    engine::SceneBuild::Install();

    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
    EXPECT_TRUE(LogContains("no scene builder is installed"));
}

}  // namespace
