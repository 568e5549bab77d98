/*
 * Checks the expressions that scripts use to read the running game. Parse checks the form, type
 * and field names and throws ScriptError for bad ones; Evaluate then looks at the live scene, the
 * save store, the clock or the log. Something absent yields a missing value with a reason, whereas
 * a bare name that fits several objects is an error. Evaluate also takes a log watch, which
 * remembers how far the log has been read.
 */
#include <gtest/gtest.h>

#include "app/demo/DemoSpinner.h"
#include "app/script/ScriptError.h"
#include "app/script/ScriptExpression.h"
#include "app/script/ScriptLogWatch.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/app/script/ScriptFixture.h"

using app::ScriptError;
using app::ScriptExpression;

namespace app_tests {
namespace {

class ScriptExpressionTest : public ScriptFixture {
protected:
    // Parses anew on each call, so anything remembered between two calls lives in `log`, not in
    // the expression.
    std::string Show(const char* text) { return ScriptExpression::Parse(text).Evaluate(log).Display(); }
    app::ScriptLogWatch log;
};

// Values are compared as displayed text, which covers the lookup and the formatting together.
TEST_F(ScriptExpressionTest, EvaluatesEveryForm) {
    engine::SceneManager::LoadSceneNow("Mini");
    // One frame gives `time` its 1/60 s. The scene file starts Count with "-", so the expected
    // "Clicks: 0" is text that the spinner wrote, not the loaded one.
    Frames(1);
    engine::SaveStore::SaveInt("Coin", 12);
    engine::SaveStore::SaveFloat("Volume", 0.35f);
    engine::SaveStore::SaveBool("Sound", true);
    struct Case {
        const char* expression;
        const char* shown;
    };
    const Case cases[] = {
        {"DemoSpinner.degreesPerSecond", "60"},
        {"/Spinner#DemoSpinner.clicks", "0"},
        {"Spinner#DemoSpinner.labelFormat", "Clicks: {0}"},
        {"DemoSpinner.label", "/Canvas/Count#Text"},
        {"/Group/Hidden#DemoSpinner.degreesPerSecond", "90"},
        {"PointerTrace.note", ""},
        {"active:/Canvas/Go", "1"},
        {"active:Hidden", "0"},
        {"text:/Canvas/Count", "Clicks: 0"},
        {"text:Sign", "+5"},
        {"fill:Bar", "0.25"},
        {"count:DemoSpinner", "1"},  // the hidden one is not live
        {"count:Button", "2"},
        {"children:/Group", "2"},
        {"children:Count", "0"},
        {"store:Coin", "12"},
        {"store:Volume", "0.35"},
        {"store:Sound", "true"},
        {"time", "0.016666668"},
        {"timescale", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;
}

TEST_F(ScriptExpressionTest, PlacementsReadWorldLocalScaleAndAnglesAsTriplesOrOneAxis) {
    // The carrier is both moved and turned, so that local and world readings of the child differ
    // and a mix-up would show.
    engine::GameObject& parent = engine::GameObject::Create("Carrier");
    parent.GetTransform().SetPosition({0, 0, 10});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    engine::GameObject& child = engine::GameObject::Create("Load", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 2, 0});
    child.GetTransform().SetLocalScale({2, 1, 0.5f});
    struct Case {
        const char* expression;
        const char* shown;
    };
    // Turned a quarter about y, the child's local +x points along world -z.
    const Case cases[] = {
        {"localpos:/Carrier/Load", "1,2,0"},
        {"scale:Load", "2,1,0.5"},
        {"pos:/Carrier/Load.y", "2"},
        {"localpos:Load.x", "1"},
        {"scale:Load.z", "0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;
    // Local (1, 2, 0) turns into an offset of (0, 2, -1); added to the carrier at z = 10 this
    // gives world (0, 2, 9). The turn leaves small rounding errors, so x and z are compared with a
    // margin.
    const app::ScriptValue world = ScriptExpression::Parse("pos:/Carrier/Load").Evaluate(log);
    ASSERT_EQ(world.GetKind(), app::ScriptValue::Kind::Triple);
    EXPECT_NEAR(world.TripleValue(0), 0.0, 1e-5);
    EXPECT_NEAR(world.TripleValue(2), 9.0, 1e-5);
    const app::ScriptValue angles = ScriptExpression::Parse("euler:Load").Evaluate(log);
    // The angle mark lets a comparison go the short way round, so that 359.9 is close to 0.
    EXPECT_TRUE(angles.IsAngles());
    EXPECT_NEAR(angles.TripleValue(1), 90.0, 1e-3);
    // Whether the result is a triple is known from the text alone, before evaluation; an axis
    // suffix turns it into a single number.
    EXPECT_TRUE(ScriptExpression::Parse("pos:Load").IsTriple());
    EXPECT_FALSE(ScriptExpression::Parse("pos:Load.z").IsTriple());
    EXPECT_TRUE(ScriptExpression::Parse("pos:/Nope").Evaluate(log).IsMissing());
}

TEST_F(ScriptExpressionTest, AbsentThingsAreMissingNotErrors) {
    // No scene is loaded yet, so the type is known but has no live instance.
    EXPECT_EQ(Show("DemoSpinner.clicks"), "missing (no live DemoSpinner)");
    engine::SceneManager::LoadSceneNow("Mini");
    for (const char* text : {"active:/Nope", "text:/Spinner", "fill:/Canvas/Count", "/Canvas#DemoSpinner.clicks",
                             "/Nope#DemoSpinner.clicks", "children:Nobody", "store:Nothing"}) {
        EXPECT_TRUE(ScriptExpression::Parse(text).Evaluate(log).IsMissing()) << text;
    }
    engine::GameObject* spinner = engine::SceneManager::FindByPath("/Spinner");
    // No frame follows the Destroy call, so the object has to disappear from lookups as soon as it
    // is marked.
    engine::Destroy(*spinner);
    EXPECT_TRUE(ScriptExpression::Parse("active:/Spinner").Evaluate(log).IsMissing()) << "marked for destruction";
}

// These fail in Parse, with no scene loaded. "Time" is among them because the keyword `time` is
// case-sensitive.
TEST_F(ScriptExpressionTest, MalformedExpressionsAreScriptErrors) {
    for (const char* text : {"Nope.field", "DemoSpinner.nope", "DemoSpinner", "DemoSpinner.", ".clicks", "count:Nope",
                             "text:", "store:", "#DemoSpinner.clicks", "weird", "Time"}) {
        EXPECT_THROW(ScriptExpression::Parse(text), ScriptError) << text;
    }
}

TEST_F(ScriptExpressionTest, NameMatchingSeveralObjectsIsAScriptError) {
    engine::SceneManager::LoadSceneNow("Mini");
    // One Twin is at the root and one under Group. The bare name cannot choose between them, while
    // a full path names exactly one.
    EXPECT_THROW(ScriptExpression::Parse("active:Twin").Evaluate(log), ScriptError);
    EXPECT_EQ(Show("active:/Twin"), "1");
    EXPECT_EQ(Show("active:/Group/Twin"), "1");
}

TEST_F(ScriptExpressionTest, LogReadsSeeOnlyLinesSinceTheLastRead) {
    engine::Log::Info("Rewarded ad paid {0} {1}.", 3, "coins");
    // The search sees the finished message, with 3 and "coins" filled in. Reading moves the mark
    // past this line, so the same query then gives 0.
    EXPECT_EQ(Show("log:paid 3 coins"), "1");
    EXPECT_EQ(Show("log:paid 3 coins"), "0");
    engine::Log::Error("something else");
    EXPECT_EQ(Show("log:paid"), "0");
    engine::Log::Info("paid again");
    EXPECT_EQ(Show("log:paid"), "1");
}

}  // namespace
}  // namespace app_tests
