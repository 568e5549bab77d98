/*
 * Checks that a template which fails to load leaves no trace. Each case writes a broken template
 * next to a good one called Runner, expects a ContentError, and compares the roots of the template
 * store with the templates that did load completely. The same name is then rewritten with good
 * content and must load, after which a second load must return the same object.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Resources;
using engine::SceneManager;

namespace {

class ResourcesTest : public testing_support::EngineTest {
protected:
    // Lists the names of the root objects in the store's own scene, so a half-built template would
    // show up as an extra name.
    static std::vector<std::string> StoredTemplateNames() {
        std::vector<std::string> names;
        for (GameObject* root : SceneManager::GetRootObjects(SceneManager::kTemplateStore)) {
            names.push_back(root->GetName());
        }
        return names;
    }
};

struct BrokenTemplateCase {
    // Becomes the last part of the test's name, so it may only hold characters that GoogleTest
    // accepts there.
    const char* name;
    const char* text;
    std::vector<std::string> storedAfterFailure;  // templates that loaded completely on the way
};

class BrokenTemplateTest : public ResourcesTest, public ::testing::WithParamInterface<BrokenTemplateCase> {};

TEST_P(BrokenTemplateTest, TemplateThatFailsMidReadLeavesNothingBehind) {
    const BrokenTemplateCase& c = GetParam();
    WriteContent("templates/Runner.json", R"({"name": "Runner", "children": [{"name": "Body"}]})");
    WriteContent("templates/Broken.json", c.text);
    EXPECT_THROW(Resources::LoadTemplate("Broken"), engine::ContentError);
    // Runs a frame so that objects whose removal waits for the end of a frame are gone before the
    // store is listed.
    Frames(1);
    EXPECT_EQ(StoredTemplateNames(), c.storedAfterFailure);

    WriteContent("templates/Broken.json", R"({"name": "Broken", "children": [{"name": "Body"}]})");
    // The rewritten file must be read afresh, which would fail if the earlier error or a partial
    // result had been kept.
    GameObject& fixed = Resources::LoadTemplate("Broken");
    EXPECT_EQ(fixed.GetTransform().GetChildCount(), 1);
    // Equal addresses show that the second call returns the stored template and doesn't build
    // another.
    EXPECT_EQ(&Resources::LoadTemplate("Broken"), &fixed);
}

// The cases fail at different stages: after a sibling was built, after a nested template was
// loaded, while fields of an instance are overridden, and when a reference finds no target. Where
// Runner was used it stays stored, because it loaded completely by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(
        BrokenTemplateCase{"UnknownComponentInALaterChild",
                           R"({"name": "Broken", "children": [{"name": "Body", "components": [{"type": "Probe"}]},
                                                               {"name": "Hat", "components": [{"type": "Nope"}]}]})",
                           {}},
        BrokenTemplateCase{"BadLayerAfterANestedTemplate",
                           R"({"name": "Broken", "children": [{"name": "Inner", "template": "Runner"},
                                                               {"name": "Hat", "layer": 40}]})",
                           {"Runner"}},
        BrokenTemplateCase{"MistypedFieldOnATemplateInstanceRoot",
                           R"({"name": "Broken", "template": "Runner",
                               "components": [{"type": "Probe", "number": "x"}]})",
                           {"Runner"}},
        BrokenTemplateCase{
            "MissingReference", R"({"name": "Broken", "components": [{"type": "Probe", "other": "/Gone"}]})", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
