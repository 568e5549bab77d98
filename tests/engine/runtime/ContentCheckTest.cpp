/*
 * Runs ContentCheck::LoadAll over a small content folder written anew for each test. The healthy
 * folder must load without waking a component or changing the active scene; each damage case then
 * spoils or adds one item and must give a ContentError naming the path and the fault. Probe's
 * journal has to stay empty in both, which tells that loaded objects never came to life.
 * WriteHealthyFolder must run first, since it also sets content_, the root of the damage paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/runtime/ContentCheck.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

using engine::ContentCheck;
using engine::SceneManager;
using testing_support::Probe;

namespace {

// A small content folder like the game's: a scene built from a template, a template no
// scene names (only code loads it, as the road's generator loads its obstacles), a table
// and a material.
class ContentCheckTest : public testing_support::EngineTest {
protected:
    void WriteHealthyFolder() {
        WriteContent("scenes/Road.json", R"({"objects": [{"name": "Road", "children": [{"template": "Runner"}],
                                              "components": [{"type": "Probe", "label": "road"}]}]})");
        WriteContent("templates/Runner.json", R"({"name": "Runner", "components": [{"type": "Probe"}]})");
        WriteContent("templates/Cactus.json", R"({"name": "Cactus", "components": [{"type": "Probe", "number": 3}]})");
        WriteContent("tables/Cards.json", R"({"type": "CardTable", "fields": {"cardList": []}})");
        // Two levels up from materials/paint.json is the content folder itself.
        content_ = WriteContent("materials/paint.json", R"({"color": "#3C8CFF"})").parent_path().parent_path();
    }

    std::filesystem::path content_;
};

TEST_F(ContentCheckTest, HealthyFolderPassesWithoutWakingAnythingAndKeepsWhatItLoaded) {
    WriteHealthyFolder();
    // Neither of these names ends in .json, so the broken text inside must never be parsed.
    WriteContent("templates/notes.txt", "not content: {{{");
    WriteContent("templates/Cactus.json~", "an editor's backup: {{{");
    const size_t objectsBefore = SceneManager::ObjectCount();

    ContentCheck::LoadAll();
    EXPECT_TRUE(Probe::Journal().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
    // The scene's objects are gone; the two templates stay stored, as on first use.
    EXPECT_EQ(SceneManager::ObjectCount(), objectsBefore + 2);
    EXPECT_EQ(engine::Resources::LoadTemplate("Cactus").GetComponent<Probe>()->number, 3);
    Frames(1);
    EXPECT_TRUE(Probe::Journal().empty());
}

struct DamageCase {
    const char* name;
    const char* file;  // within the content folder
    std::string text;  // the damaged file's text; "" makes it a folder instead
    const char* message;
};

// googletest finds this by its name and argument types; without it a failing case would be printed
// as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter to a fixture that already descends from ::testing::Test,
// where TestWithParam would bring in a second Test base.
class DamagedContentTest : public ContentCheckTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedContentTest, FaultAnywhereInTheFolderIsAContentErrorNamingTheFile) {
    const DamageCase& c = GetParam();
    WriteHealthyFolder();
    // A file must go before a folder can take its path, and "templates" must go whole before a
    // file can take its place. A path that does not exist yet, such as scenes/Other.json, is no
    // error here.
    std::filesystem::remove_all(content_ / c.file);
    if (c.text.empty()) {
        std::filesystem::create_directories(content_ / c.file);
    } else {
        WriteContent(c.file, c.text);
    }
    try {
        ContentCheck::LoadAll();
        ADD_FAILURE() << c.name << " passed the check";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((content_ / c.file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    EXPECT_TRUE(Probe::Journal().empty());
}

std::string NestedTooDeep() {
    // The brackets balance, so depth is the only fault in the syntax: the outer object and 100
    // lists make 101 levels against the limit of 64.
    return "{\"name\": \"Cactus\", \"children\": " + std::string(100, '[') + std::string(100, ']') + "}";
}

// The last argument turns each case's name into the test's suffix, which is why the names are
// plain letters without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedContentTest,
    ::testing::Values(
        DamageCase{"TemplateTooDeep", "templates/Cactus.json", NestedTooDeep(), "nested more than 64 levels deep"},
        DamageCase{"TemplateNotJson", "templates/Cactus.json", "\x01\x02 cactus", "malformed JSON"},
        DamageCase{"TemplateIsAFolder", "templates/Cactus.json", "", "is not a regular file"},
        DamageCase{"TemplateFieldOfWrongType", "templates/Cactus.json",
                   R"({"name": "Cactus", "components": [{"type": "Probe", "number": "three"}]})",
                   "/Cactus#Probe: field \"number\""},
        DamageCase{"TableOfUnknownType", "tables/Cards.json", R"({"type": "Cardz"})", "field \"type\""},
        DamageCase{"MaterialWithoutColour", "materials/paint.json", R"({"colour": "#FFFFFF"})", "field \"color\""},
        DamageCase{"SceneNoneLoadsFirst", "scenes/Other.json", R"({"objects": [{"name": "A", "layer": "3"}]})",
                   "/A: field \"layer\""},
        DamageCase{"TemplatesFolderIsAFile", "templates", "{}", "cannot be listed"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
