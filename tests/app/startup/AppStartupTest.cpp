/*
 * Checks two start-up steps: reading the name of the first scene from app.json, and choosing the
 * content folder. The scene tests write their own app.json into a temporary folder, and a bad one
 * must raise a ContentError that names both the file and the fault. The folder test needs no files
 * of its own, but relies on the default search finding a folder that holds app.json.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "app/startup/AppStartup.h"
#include "engine/core/ContentError.h"

namespace {

class BootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("chibi-app-json-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // anything reads it.
    void Write(const std::string& text) { std::ofstream(folder_ / "app.json") << text; }
    std::filesystem::path folder_;
};

TEST_F(BootSceneTest, ReadsTheBootSceneName) {
    // The first line is a comment, which strict JSON forbids; the reader has to accept it.
    Write("// start-up\n{\"bootScene\": \"Boot\"}");
    EXPECT_EQ(app::ReadBootSceneName(folder_), "Boot");
}

TEST_F(BootSceneTest, BadFilesAreContentErrorsNamingFileAndField) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"bootScene\": ", "malformed JSON"},
        {"[\"Demo\"]", "is not a JSON object"},
        {"{\"boot\": \"Demo\"}", "field \"bootScene\""},
        {"{\"bootScene\": 3}", "field \"bootScene\""},
        {"{\"bootScene\": \"\"}", "field \"bootScene\""},
    };
    for (const Case& c : cases) {
        // Clears the file of the row before, without which the nullptr row would find one to read.
        std::filesystem::remove(folder_ / "app.json");
        if (c.text) Write(c.text);
        try {
            app::ReadBootSceneName(folder_);
            // ADD_FAILURE notes the failure and carries on, where FAIL would leave the test and
            // skip the remaining rows.
            ADD_FAILURE() << "no error for " << (c.text ? c.text : "no file");
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("app.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(ContentFolder, OptionWinsOverTheDefaults) {
    app::AppOptions options;
    options.contentDir = "/somewhere/content";
    EXPECT_EQ(app::FindContentFolder(options), "/somewhere/content");
    // The test executable has no content folder beside it: the source tree's is used.
    options.contentDir.clear();
    EXPECT_TRUE(std::filesystem::exists(app::FindContentFolder(options) / "app.json"));
}

}  // namespace
