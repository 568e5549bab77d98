/*
 * Checks that content files which would exhaust the stack or memory end in a ContentError naming
 * the cause. Each test writes scenes, templates or tables into the test content, loads them
 * through SceneManager or Resources, and searches the error text. The limits covered are JSON
 * nesting depth, templates or tables that include themselves, and the number of objects one file
 * creates. Each limit is paired with content that loads, so a check that refused too much would
 * fail as well.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentJson.h"
#include "engine/content/ContentReader.h"
#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Resources;
using engine::SceneManager;

namespace {

// A table that names another table, as a chain of tables would.
class LinkedTable : public engine::Asset {
public:
    // Written in JSON as "table:Pong". Reading a table follows this reference into the next file,
    // which is how two tables can form a loop.
    engine::Ref<LinkedTable> next;
    static void Reflect(engine::TypeBuilder<LinkedTable>& type) { type.Field("next", &LinkedTable::next); }
};

// Fixture whose helper runs a load and hands back the error text, so that a test can search it for
// file names and chains.
class ContentLimitsTest : public testing_support::EngineTest {
protected:
    // The content error `load` throws; fails the test when it throws nothing or anything else.
    template <typename Load>
    std::string ContentErrorOf(Load load) {
        // ContentError is caught first, so the general handler only sees other kinds, such as an
        // exception leaking out of the JSON library.
        try {
            load();
        } catch (const engine::ContentError& error) {
            return error.what();
        } catch (const std::exception& other) {
            ADD_FAILURE() << "escaped as another kind of error: " << other.what();
            return {};
        }
        ADD_FAILURE() << "expected a content error";
        // The empty text makes the caller's search fail too, after the real reason has been
        // recorded.
        return {};
    }
};

// `levels` objects, each the only child of the one before: {"name": "L", "children": [...]}.
std::string NestedObjects(int levels) {
    // NestedObjects(2) gives L holding L holding Leaf, so there is always one object more than
    // `levels`. All openings are written first, then the leaf, then the same number of closings.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// A modder's file nested thousands of levels deep is refused before anything walks it.
TEST_F(ContentLimitsTest, FilesNestedPastTheLimitAreContentErrorsNamingTheFile) {
    // 5000 objects make about 10000 JSON levels, since each brings its own "children" list. The
    // list below does the same with bare arrays inside a table field.
    const std::string deep = NestedObjects(5000);
    const std::string deepList = std::string(5000, '[') + std::string(5000, ']');
    WriteContent("scenes/Deep.json", R"({"objects": [)" + deep + "]}");
    WriteContent("templates/Deep.json", deep);
    WriteContent("tables/Deep.json", R"({"type": "CardTable", "fields": {"cardList": )" + deepList + "}}");
    WriteContent("scenes/UsesDeep.json", R"({"objects": [{"name": "A", "template": "Deep"}]})");

    EXPECT_NE(ContentErrorOf([] { SceneManager::LoadSceneNow("Deep"); }).find("Deep.json: nested more than 64"),
              std::string::npos);
    // The scene itself is shallow, so the error must name the template file it pulled in.
    EXPECT_NE(ContentErrorOf([] { SceneManager::LoadSceneNow("UsesDeep"); }).find("templates/Deep.json"),
              std::string::npos);
    EXPECT_NE(ContentErrorOf([] { Resources::LoadTable("Deep"); }).find("tables/Deep.json: nested more than"),
              std::string::npos);
    // Calls the parser directly with text that is also malformed. Whatever is noticed first, the
    // result must be a ContentError carrying the given file name.
    EXPECT_NE(ContentErrorOf([] { engine::ParseContentJson(std::string(100, '{'), "x.json"); }).find("x.json"),
              std::string::npos);
}

TEST_F(ContentLimitsTest, FileNestedWithinTheLimitLoadsWithItsPaths) {
    // Each object level takes two JSON levels (the object and its "children" list).
    WriteContent("scenes/Tall.json", R"({"objects": [)" + NestedObjects(30) + "]}");
    // Counting the outer object, the "objects" list, 30 times two levels and the leaf gives 1 + 1
    // + 60 + 1 = 63, just within the limit of 64.
    SceneManager::LoadSceneNow("Tall");
    std::string path;
    for (int i = 0; i < 30; ++i) path += "/L";
    ASSERT_NE(SceneManager::FindByPath(path + "/Leaf"), nullptr);
}

TEST_F(ContentLimitsTest, TemplatesOrTablesThatIncludeThemselvesAreContentErrors) {
    WriteContent("templates/Egg.json", R"({"name": "Egg", "children": [{"name": "Chick", "template": "Hen"}]})");
    WriteContent("templates/Hen.json", R"({"name": "Hen", "children": [{"name": "Egg", "template": "Egg"}]})");
    // The table files name their type as a string, so it has to be registered before they are
    // loaded.
    engine::TypeRegistry::Add<LinkedTable>("LinkedTable");
    WriteContent("tables/Ping.json", R"({"type": "LinkedTable", "fields": {"next": "table:Pong"}})");
    WriteContent("tables/Pong.json", R"({"type": "LinkedTable", "fields": {"next": "table:Ping"}})");
    // Loading Egg needs Hen, and Hen needs Egg again while Egg is still unfinished. The message
    // spells out the whole chain so that the author can see where to break it.
    const std::string templateError = ContentErrorOf([] { Resources::LoadTemplate("Egg"); });
    EXPECT_NE(templateError.find("the template includes itself: Egg -> Hen -> Egg"), std::string::npos)
        << templateError;
    const std::string tableError = ContentErrorOf([] { Resources::LoadTable("Ping"); });
    EXPECT_NE(tableError.find("the table includes itself: Ping -> Pong -> Ping"), std::string::npos) << tableError;
    // Fixed, it loads.
    WriteContent("templates/Hen.json", R"({"name": "Hen"})");
    // The same name loads after the failure, so neither a half-built Egg nor a mark that it is
    // still loading may remain. The one child is Chick.
    EXPECT_EQ(Resources::LoadTemplate("Egg").GetTransform().GetChildCount(), 1);
}

// Templates of templates multiply: ten copies of a template of a hundred copies of a template
// of a hundred objects would be a hundred thousand objects from a few lines.
TEST_F(ContentLimitsTest, FileCreatingTooManyObjectsIsAContentError) {
    // An instance takes the place of its template's root, so Hundred is 1 + 100 = 101 objects and
    // TenThousand is 1 + 100 * 101 = 10101. Ten of those make 101010, just past the limit, while a
    // single one is far below it.
    std::string hundred = R"({"name": "Hundred", "children": [)";
    std::string tenThousand = R"({"name": "TenThousand", "children": [)";
    for (int i = 0; i < 100; ++i) {
        hundred += std::string(i ? "," : "") + R"({"name": "Leaf"})";
        tenThousand += std::string(i ? "," : "") + R"({"name": "H", "template": "Hundred"})";
    }
    WriteContent("templates/Hundred.json", hundred + "]}");
    WriteContent("templates/TenThousand.json", tenThousand + "]}");
    std::string objects;
    for (int i = 0; i < 10; ++i) objects += std::string(i ? "," : "") + R"({"name": "T", "template": "TenThousand"})";
    WriteContent("scenes/Crowded.json", R"({"objects": [)" + objects + "]}");
    WriteContent("scenes/Fine.json", R"({"objects": [{"name": "T", "template": "TenThousand"}]})");

    const std::string error = ContentErrorOf([] { SceneManager::LoadSceneNow("Crowded"); });
    EXPECT_NE(error.find("Crowded.json"), std::string::npos) << error;
    EXPECT_NE(error.find("creates more than 100000 objects"), std::string::npos) << error;
    // The count of the refused scene must not carry over, or this load of 10101 objects would be
    // refused too.
    SceneManager::LoadSceneNow("Fine");
    EXPECT_NE(SceneManager::FindByPath("/T/H/Leaf"), nullptr);
}

}  // namespace
