/*
 * Checks the ways a scene can be loaded: at once, at the end of the frame, in the background, or
 * only as a trial build. Scenes are written as JSON and loaded through SceneManager, then examined
 * by path lookups, Probe's journal and the object count. A large part covers failures: the error
 * must name file, object and field, and the scene that was active must stay as it was. The last
 * tests cover the switch that decides whether a failed load during play is logged or thrown out of
 * the frame.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using testing_support::Probe;

namespace {

class SceneLoadTest : public testing_support::EngineTest {
protected:
    // Wraps a comma-separated list of objects into a whole scene file, so the tests only write the
    // objects themselves.
    void WriteScene(const std::string& name, const std::string& objects) {
        WriteContent("scenes/" + name + ".json", "{ \"objects\": [" + objects + "] }");
    }
};

// Road refers to Crowd, which comes later in the file, and Crowd refers back to Gate. References
// can therefore only be resolved once all objects exist. Gate is inactive, and references and path
// lookups must still reach it.
constexpr const char* kRoadScene = R"(
    // comments are allowed in content
    {"name": "Road", "position": [0, 0, 5], "tag": "Track", "layer": 3,
     "components": [{"type": "Probe", "label": "road", "number": 7, "partner": "/Crowd#Probe",
                     "points": ["/Road/Gate", "/Crowd"]}],
     "children": [{"name": "Gate", "position": [1, 0, 0], "active": false}]},
    {"name": "Crowd", "components": [{"type": "Probe", "label": "crowd", "other": "/Road/Gate"}]}
)";

TEST_F(SceneLoadTest, LoadsObjectsFieldsAndReferences) {
    WriteScene("Road", kRoadScene);
    SceneManager::LoadSceneNow("Road");

    GameObject* road = SceneManager::FindByPath("/Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->GetTag(), "Track");
    EXPECT_EQ(road->GetLayer(), 3);
    Probe* roadProbe = road->GetComponent<Probe>();
    ASSERT_NE(roadProbe, nullptr);
    EXPECT_EQ(roadProbe->number, 7);
    Probe* crowdProbe = SceneManager::FindByPath("/Crowd")->GetComponent<Probe>();
    EXPECT_EQ(roadProbe->partner.Get(), crowdProbe);
    // Asserted and not just expected, because the next line indexes the list.
    ASSERT_EQ(roadProbe->points.size(), 2u);
    EXPECT_EQ(roadProbe->points[1].Get(), &crowdProbe->GetTransform());

    GameObject* gate = SceneManager::FindByPath("/Road/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_EQ(crowdProbe->other.Get(), gate);
    // Gate has local z = 0 under Road at z = 5, so its world z is 5.
    EXPECT_FLOAT_EQ(gate->GetTransform().GetPosition().z, 5.0f);
    // Both probes awoke once the whole scene existed, in file order.
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"road.Awake", "road.OnEnable", "crowd.Awake", "crowd.OnEnable"}));
}

// LoadScene only notes the request. The switch comes when the frame ends, so code that runs during
// the frame can go on using its objects.
TEST_F(SceneLoadTest, RequestedLoadHappensAtFrameEndAndPersistentObjectsSurvive) {
    WriteScene("Road", kRoadScene);
    WriteScene("Next", R"({"name": "Fresh"})");
    SceneManager::LoadSceneNow("Road");
    // A Ref reads as null once its object is destroyed, so it can be tested after the switch,
    // where a plain pointer would dangle.
    Ref<GameObject> road(SceneManager::FindByPath("/Road"));
    GameObject& keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    // Added after Road was loaded, so the list checked below holds only the load of Next.
    SceneManager::AddSceneLoadedListener(
        [&loaded](const engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.name); });

    SceneManager::LoadScene("Next");
    EXPECT_TRUE(road);  // nothing happens before the end of the frame
    Frames(1);
    EXPECT_FALSE(road);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(SceneManager::FindByPath("/Fresh"), nullptr);
    // The address is compared because Keeper must be the same object as before, not a copy made
    // for the new scene.
    EXPECT_EQ(SceneManager::FindByPath("/Keeper"), &keeper);
    EXPECT_EQ(loaded, std::vector<std::string>{"Next"});
}

TEST_F(SceneLoadTest, ReloadingASceneGivesFreshObjectsAndOldRefsReadNull) {
    WriteScene("Road", kRoadScene);
    SceneManager::LoadSceneNow("Road");
    Ref<Probe> before(SceneManager::FindByPath("/Crowd")->GetComponent<Probe>());
    // A change made during play. It must not find its way into the reloaded scene.
    before->number = 99;
    SceneManager::LoadScene("Road");
    Frames(1);
    EXPECT_FALSE(before);
    Probe* after = SceneManager::FindByPath("/Crowd")->GetComponent<Probe>();
    ASSERT_NE(after, nullptr);
    // The file gives Crowd's Probe no number, so a fresh one has the default of 0 and not the 99
    // set above.
    EXPECT_EQ(after->number, 0);
}

// A background load builds the scene over several frames and then waits at 0.9 until
// allowSceneActivation is true. This lets a game finish a loading screen before the new scene
// takes over.
TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    WriteScene("Road", kRoadScene);
    auto operation = SceneManager::LoadSceneAsync("Road");
    // Must be cleared before the first frame runs, or the scene could go live as soon as it is
    // built.
    operation->allowSceneActivation = false;
    float lastProgress = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Progress may stand still from one frame to the next but must not fall, so a progress bar
        // never jumps back.
        EXPECT_GE(operation->progress, lastProgress);
        lastProgress = operation->progress;
    }
    // Ten frames are enough to build this small scene, so 0.9 is where it is held and not a value
    // caught in passing.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(SceneManager::FindByPath("/Road"), nullptr);  // built off-screen, not live
    // The Probes exist by now, but their hooks must wait until the scene goes live.
    EXPECT_TRUE(Probe::Journal().empty());

    operation->allowSceneActivation = true;
    // One frame is enough after permission is given, since only the activation is left to do.
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_NE(SceneManager::FindByPath("/Road"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
}

// One broken scene and what its error has to say. The cases further down are grouped by the kind
// of mistake and all run through the same test.
struct BadContentCase {
    // Appears only in failure messages and plays no part in the check.
    const char* description;
    const char* objects;
    // Each part must occur somewhere in the message, in no particular order. The file name is
    // checked for all cases and needn't be listed.
    std::vector<std::string> messageParts;
};

class BadSceneContentTest : public SceneLoadTest, public ::testing::WithParamInterface<BadContentCase> {};

// Values that would convert without complaint have to be refused as well. For example, 4294967299
// is 2^32 + 3 and would turn into the valid layer 3 if cut to 32 bits, and 1e39 lies beyond the
// largest float, about 3.4e38.
TEST_P(BadSceneContentTest, ErrorNamesFileObjectAndField) {
    const BadContentCase& c = GetParam();
    WriteScene("Broken", c.objects);
    // Stands in the current scene before the load, so it would vanish if the old scene were
    // cleared before the new one was known to be good.
    GameObject& survivor = GameObject::Create("Survivor");
    try {
        SceneManager::LoadSceneNow("Broken");
        FAIL() << "expected a content error for " << c.description;
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
        for (const auto& part : c.messageParts) EXPECT_NE(message.find(part), std::string::npos) << message;
    } catch (const std::exception& other) {
        FAIL() << c.description << " escaped as another kind of error: " << other.what();
    }
    // The failed scene left nothing behind and the current one is untouched.
    EXPECT_EQ(SceneManager::FindByPath("/Survivor"), &survivor);
    // The broken scenes mostly call their first object A, so finding it would mean that a partly
    // built scene had gone live.
    EXPECT_EQ(SceneManager::FindByPath("/A"), nullptr);
}

// The expected parts follow the error's way of naming places: "/A/C" is a child object and
// "/A#Probe" a component on an object. The reference cases name the field as well, and where
// nothing was found also the path that was asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneContentTest,
    ::testing::Values(
        BadContentCase{"unknown component", R"({"name": "A", "components": [{"type": "Nope"}]})", {"/A", "Nope"}},
        BadContentCase{"unknown field",
                       R"({"name": "A", "components": [{"type": "Probe", "colour": 1}]})",
                       {"/A#Probe", "colour"}},
        BadContentCase{"mistyped field",
                       R"({"name": "A", "components": [{"type": "Probe", "number": "x"}]})",
                       {"/A#Probe", "number"}},
        BadContentCase{"missing reference",
                       R"({"name": "A", "components": [{"type": "Probe", "other": "/Gone"}]})",
                       {"/A#Probe", "other", "/Gone"}},
        BadContentCase{"reference of wrong type",
                       R"({"name": "A", "components": [{"type": "Probe", "partner": "/B"}]}, {"name": "B"})",
                       {"/A#Probe", "partner"}},
        BadContentCase{
            "nested child error", R"({"name": "A", "children": [{"name": "C", "layer": 40}]})", {"/A/C", "layer"}},
        BadContentCase{"malformed json", R"({"name": "A",,})", {"malformed JSON"}},
        BadContentCase{"missing template", R"({"name": "A", "template": "NoSuchTemplate"})", {"NoSuchTemplate"}}));

// Each object key and field given a value of the wrong JSON type.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, BadSceneContentTest,
    ::testing::Values(
        BadContentCase{"number as name", R"({"name": 5})", {"/5", "field \"name\""}},
        BadContentCase{
            "list as child name", R"({"name": "A", "children": [{"name": ["B"]}]})", {"/A/[\"B\"]", "field \"name\""}},
        BadContentCase{"unknown key", R"({"name": "A", "colour": 1})", {"/A", "field \"colour\""}},
        BadContentCase{"string as active", R"({"name": "A", "active": "yes"})", {"/A", "field \"active\""}},
        BadContentCase{"number as tag", R"({"name": "A", "tag": 3})", {"/A", "field \"tag\""}},
        BadContentCase{"string as layer", R"({"name": "A", "layer": "3"})", {"/A", "field \"layer\""}},
        BadContentCase{"layer beyond 32 bits", R"({"name": "A", "layer": 4294967299})", {"/A", "field \"layer\""}},
        BadContentCase{"number as template", R"({"name": "A", "template": 7})", {"/A", "field \"template\""}},
        BadContentCase{
            "object as children", R"({"name": "A", "children": {"name": "B"}})", {"/A", "field \"children\""}},
        BadContentCase{"object as components",
                       R"({"name": "A", "components": {"type": "Probe"}})",
                       {"/A", "field \"components\""}},
        BadContentCase{"number as component type",
                       R"({"name": "A", "components": [{"type": 5}]})",
                       {"/A", "field \"components\""}},
        BadContentCase{"number as enabled",
                       R"({"name": "A", "components": [{"type": "Probe", "enabled": 1}]})",
                       {"/A#Probe", "field \"enabled\""}},
        BadContentCase{"string as position", R"({"name": "A", "position": "up"})", {"/A", "field \"position\""}},
        BadContentCase{"number as reference list",
                       R"({"name": "A", "components": [{"type": "Probe", "points": 2}]})",
                       {"/A#Probe", "field \"points\""}},
        BadContentCase{
            "number too large for a double", R"({"name": "A", "position": [1e400, 0, 0]})", {"malformed JSON"}}));

// Numbers JSON holds but a float does not: they would turn into infinities in the game.
INSTANTIATE_TEST_SUITE_P(
    PastAFloat, BadSceneContentTest,
    ::testing::Values(
        BadContentCase{"position", R"({"name": "A", "position": [0, 1e39, 0]})", {"/A", "field \"position\"", "range"}},
        BadContentCase{"uniform scale", R"({"name": "A", "scale": -1e39})", {"/A", "field \"scale\"", "range"}},
        BadContentCase{"rotation", R"({"name": "A", "rotation": [4e38, 0, 0]})", {"/A", "field \"rotation\"", "range"}},
        BadContentCase{"float field",
                       R"({"name": "A", "components": [{"type": "Camera", "fieldOfView": 1e300}]})",
                       {"/A#Camera", "field \"fieldOfView\"", "range"}}));

TEST_F(SceneLoadTest, MissingSceneFileIsAContentError) {
    // Writing any file under scenes makes sure the folder exists, so the only thing missing is the
    // scene file itself.
    WriteContent("scenes/.keep", "");
    EXPECT_THROW(SceneManager::LoadSceneNow("Nowhere"), engine::ContentError);
}

// Without SetFailedLoadsThrow, a failed request ends up in the log and the frame finishes
// normally. The active scene must not be given up before the new one has been built.
TEST_F(SceneLoadTest, FailedRequestedLoadIsLoggedAndTheGameGoesOn) {
    WriteScene("Road", kRoadScene);
    SceneManager::LoadSceneNow("Road");
    // The missing file isn't noticed here, because the request is only carried out at the end of
    // the frame.
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(LogContains("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
    EXPECT_NE(SceneManager::FindByPath("/Road"), nullptr);
}

// A scene checked at start-up is built whole, then goes without a hook of its own having
// run and without touching the active scene; a broken one throws and leaves nothing either.
TEST_F(SceneLoadTest, CheckedSceneIsBuiltAndThrownAwayWithoutAnyHook) {
    WriteScene("Road", kRoadScene);
    // A is valid and the mistake sits in B, so something has already been built when the error
    // occurs and has to be taken away again.
    WriteScene("Broken", R"({"name": "A"}, {"name": "B", "components": [{"type": "Probe", "number": "x"}]})");
    GameObject& survivor = GameObject::Create("Survivor");
    // Taken before either check. Comparing totals also catches leftovers that a path lookup in the
    // active scene would miss.
    const size_t objectsBefore = SceneManager::ObjectCount();

    SceneManager::CheckSceneBuilds("Road");
    EXPECT_TRUE(Probe::Journal().empty());
    EXPECT_EQ(SceneManager::ObjectCount(), objectsBefore);
    // No scene has been loaded in this test, so the active one is still the starting scene, and
    // the check must not replace it.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
    EXPECT_EQ(SceneManager::FindByPath("/Survivor"), &survivor);

    try {
        SceneManager::CheckSceneBuilds("Broken");
        // Doesn't leave the test, so the object count is compared even if the broken scene was
        // accepted.
        ADD_FAILURE() << "a broken scene passed the check";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Broken.json: /B#Probe: field \"number\""), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(SceneManager::ObjectCount(), objectsBefore);
    // A hook that was only put off until the next frame would show up in the journal now.
    Frames(1);
    EXPECT_TRUE(Probe::Journal().empty());
}

// How a scene is asked for during play: at the end of the frame, or built in the background.
enum class LaterLoad { kRequested, kBackground };

// GoogleTest finds this function through the type of its argument and uses it to show the
// parameter in words instead of raw bytes.
void PrintTo(LaterLoad load, std::ostream* out) {
    *out << (load == LaterLoad::kRequested ? "requested" : "background");
}

// Runs each test once for each way of asking, since both must treat a failure alike.
class FailedLoadThrowsTest : public SceneLoadTest, public ::testing::WithParamInterface<LaterLoad> {
protected:
    // GetParam only works while a parameterised test is running. The operation returned by
    // LoadSceneAsync is dropped, so a failure can only be seen through the frame or the log.
    static void Ask(const std::string& name) {
        if (GetParam() == LaterLoad::kRequested) {
            SceneManager::LoadScene(name);
        } else {
            SceneManager::LoadSceneAsync(name);
        }
    }
};

TEST_P(FailedLoadThrowsTest, FailedLoadThrowsOutOfTheFrameOnceAskedAndTheNextFrameRuns) {
    WriteScene("Road", kRoadScene);
    WriteScene("Broken", R"({"name": "A"}, {"name": "B", "layer": 40})");
    WriteScene("Next", R"({"name": "Fresh"})");
    SceneManager::LoadSceneNow("Road");
    // Counted with Road loaded and before the broken scene is asked for, so the half-built objects
    // can't slip into the expected number.
    const size_t objectsBefore = SceneManager::ObjectCount();
    // From here on a failed load leaves the frame as an exception, where the default is to log it
    // and carry on.
    SceneManager::SetFailedLoadsThrow(true);

    // Outside the try block on purpose: asking must not throw, only the frame that carries out the
    // load may.
    Ask("Broken");
    try {
        // A requested load fails in the first of these frames, and the rest only matter for the
        // background build. The throw ends the loop early.
        Frames(10);  // a background build takes a frame for each step
        ADD_FAILURE() << "the failed load did not leave the frame";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Broken.json: /B: field \"layer\""), std::string::npos)
            << error.what();
    }
    // Thrown, not logged; the half-built scene is gone and the game is still in its scene.
    EXPECT_FALSE(LogContains("could not be loaded"));
    // B fails after A was built, so equal counts mean that A was removed again.
    EXPECT_EQ(SceneManager::ObjectCount(), objectsBefore);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
    // The frame ended with the throw: a load now happens at once, and frames go on.
    EXPECT_EQ(SceneManager::LoadSceneNow("Next").name, "Next");
    // If the throw had left the engine believing that a frame was still running, the load above
    // would count as one made during a frame, and the log would say so.
    EXPECT_FALSE(LogContains("during a frame"));
    Frames(1);
    EXPECT_NE(SceneManager::FindByPath("/Fresh"), nullptr);
}

// The switch is shared by the whole engine, so Reset has to put it back. Otherwise one test that
// turns it on would change how later ones behave.
TEST_P(FailedLoadThrowsTest, EngineResetGoesBackToLoggingAFailedLoad) {
    WriteScene("Road", kRoadScene);
    SceneManager::SetFailedLoadsThrow(true);
    engine::Engine::Reset();
    SceneManager::LoadSceneNow("Road");
    Ask("Nowhere");
    // Runs as many frames as the throwing test, so a background load has had the same time to
    // fail.
    EXPECT_NO_THROW(Frames(10));
    EXPECT_TRUE(LogContains("Scene \"Nowhere\" could not be loaded"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Road");
}

// The last argument builds the test names, so a failure reads as Requested or Background and not
// as a bare index.
INSTANTIATE_TEST_SUITE_P(Loads, FailedLoadThrowsTest, ::testing::Values(LaterLoad::kRequested, LaterLoad::kBackground),
                         [](const auto& testCase) {
                             return testCase.param == LaterLoad::kRequested ? "Requested" : "Background";
                         });

}  // namespace
