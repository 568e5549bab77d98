/*
 * Checks how SaveStore treats its file, save.json, in a real folder: what survives a killed
 * process, what happens to a file it cannot use, and what a refused or failed write leaves behind.
 * A test typically puts some content in place, calls Open, then looks at the loaded keys, the
 * folder and the logged errors. A file that cannot be used is moved aside under a name starting
 * with save.json.corrupt-, while a bad entry costs only its own key. The store is static, so tests
 * close and open it again to see what really reached the disk.
 */
#include "SaveStoreFixture.h"

#include "engine/save/SaveFile.h"
#include "engine/save/SaveFormat.h"

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using nlohmann::json;

bool AnyErrorMentions(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

// Finds the set-aside files by their name prefix, sorted because directory_iterator promises no
// order.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& where) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
        if (entry.path().filename().string().starts_with("save.json.corrupt-")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---- Durability ----

TEST_F(SaveStoreTest, ValueSurvivesAProcessKilledRightAfterSave) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 1);
    SaveStore::SaveInt("stage", 3);
    // Closed before the fork so that the child opens the store itself instead of inheriting the
    // parent's open one.
    SaveStore::Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SaveStore::Open(folder);
        SaveStore::SaveInt("coin", 4321);
        // SIGKILL cannot be caught: no destructor, exit handler or buffer flush runs, so only what
        // SaveInt had already handed to the system can survive.
        raise(SIGKILL);
        // Reached only if raise fails. It keeps the child from going on as a second test run, and
        // the parent then sees a normal exit and fails.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SaveStore::Open(folder);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 4321);
    EXPECT_EQ(SaveStore::LoadInt("stage"), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, SavingLeavesOnlyTheSaveFileBehind) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 1);
    SaveStore::SaveFloat("fillAmount", 0.5f);
    SaveStore::SaveBool("coin", true);

    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"save.json"});
}

// A file in the layout the store has always written must keep loading: players' progress
// from earlier versions depends on it.
TEST_F(SaveStoreTest, ReadsAFileInTheStoredLayout) {
    WriteText(SaveFile(), R"({"format": 1, "values": {
        "coin": {"type": "int", "value": 250},
        "isGameOver": {"type": "bool", "value": false},
        "fillAmount": {"type": "float", "value": 0.25},
        "whole": {"type": "float", "value": 2},
        "processDatas": {"type": "records", "value": [{"jobComplete": [true, false]}]}
    }})");

    SaveStore::Open(folder);

    EXPECT_EQ(SaveStore::LoadInt("coin"), 250);
    EXPECT_EQ(SaveStore::LoadBool("isGameOver"), false);
    EXPECT_EQ(SaveStore::LoadFloat("fillAmount"), 0.25f);
    // "whole" is stored as the integer 2 under the type float, and must load as 2.0 rather than be
    // refused for its JSON type.
    EXPECT_EQ(SaveStore::LoadFloat("whole"), 2.0f);
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), json::array({json{{"jobComplete", {true, false}}}}));
    EXPECT_TRUE(Errors().empty());
}

// ---- Files that cannot be used are set aside ----

// A valid file with a good "coin" and one more entry, "stage", which a test damages.
std::string FileWithEntry(const std::string& entry) {
    // The entry goes in as raw text, so a test can pass anything from a valid object to a bare 5.
    // "coin" comes first and holds 7, the value the tests look for.
    return R"({"format":1,"values":{"coin":{"type":"int","value":7},"stage":)" + entry + "}}";
}

// `depth` nested lists: "[[[...]]]".
std::string NestedLists(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A list of records of `bytes` characters or a little more.
std::string LongRecordList(size_t bytes) {
    // Each round adds two characters and the bracket one more: asking for 10 gives 11, and asking
    // for 9 gives 11 as well. For any size from 1 up the result is one or two characters longer
    // than asked, which the reserve covers.
    std::string list = "[0";
    list.reserve(bytes + 2);
    while (list.size() < bytes) list += ",0";
    return list + "]";
}

TEST_F(SaveStoreTest, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // Cutting at 40 characters ends inside coin's own entry, in the middle of its type. In the
    // second nesting case the three levels around the records plus kMaxSaveNesting - 2 lists come
    // to one more than the limit.
    const Case cases[] = {
        {"garbage", "\x01\x02 this is not json {{"},
        {"empty file", ""},
        {"cut short", FileWithEntry(R"({"type":"int","value":1})").substr(0, 40)},
        {"array at the top", "[1, 2, 3]"},
        {"no format", R"({"values":{}})"},
        {"unknown format", R"({"format":2,"values":{}})"},
        {"values not an object", R"({"format":1,"values":[]})"},
        // Well-formed, but the reader would recurse thousands of levels into it.
        {"records nested past the limit", FileWithEntry(R"({"type":"records","value":)" + NestedLists(5000) + "}")},
        {"nested one level past the limit",
         FileWithEntry(R"({"type":"records","value":)" + NestedLists(detail::kMaxSaveNesting - 2) + "}")},
        // Valid, but every save would rewrite megabytes.
        {"over the size limit",
         FileWithEntry(R"({"type":"records","value":)" + LongRecordList(detail::kMaxSaveFileBytes) + "}")},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ClearErrors();
        // A folder for each case keeps the count of set-aside files at one and stops an earlier
        // case's save from being loaded.
        const std::filesystem::path caseFolder = folder / std::to_string(i);
        std::filesystem::create_directory(caseFolder);
        WriteText(caseFolder / "save.json", c.contents);

        EXPECT_NO_THROW(SaveStore::Open(caseFolder));

        // Even the cases that hold a well-formed coin must not load it: a refused file is refused
        // whole.
        EXPECT_FALSE(SaveStore::KeyExists("coin"));
        EXPECT_FALSE(std::filesystem::exists(caseFolder / "save.json"));
        const auto aside = AsideFiles(caseFolder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.contents);
        EXPECT_TRUE(AnyErrorMentions(Errors(), aside[0].string()));

        SaveStore::SaveInt("coin", 3);
        SaveStore::Close();
        SaveStore::Open(caseFolder);
        EXPECT_EQ(SaveStore::LoadInt("coin"), 3);
        SaveStore::Close();
    }
}

TEST_F(SaveStoreTest, UnreadableEntryCostsOnlyItsOwnKey) {
    struct Case {
        const char* name;
        std::string entry;
    };
    // 2147483648 and -2147483649 lie one step outside the 32-bit range, and 1e300 fits a double
    // but is far beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"int holding text", R"({"type":"int","value":"abc"})"},
        {"int above 32 bits", R"({"type":"int","value":2147483648})"},
        {"int below 32 bits", R"({"type":"int","value":-2147483649})"},
        {"int with a fraction", R"({"type":"int","value":1.5})"},
        {"bool holding a number", R"({"type":"bool","value":1})"},
        {"float holding text", R"({"type":"float","value":"half"})"},
        {"float beyond float range", R"({"type":"float","value":1e300})"},
        {"records not a list", R"({"type":"records","value":{}})"},
        {"unknown type", R"({"type":"string","value":"x"})"},
        {"entry without a value", R"({"type":"int"})"},
        {"entry not an object", "5"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ClearErrors();
        const std::filesystem::path caseFolder = folder / std::to_string(i);
        std::filesystem::create_directory(caseFolder);
        const std::string contents = FileWithEntry(c.entry);
        WriteText(caseFolder / "save.json", contents);

        EXPECT_NO_THROW(SaveStore::Open(caseFolder));

        // Unlike in a file refused whole, the good entry is loaded; the set-aside file keeps the
        // complete original text, damaged entry included.
        EXPECT_EQ(SaveStore::LoadInt("coin"), 7);
        EXPECT_FALSE(SaveStore::KeyExists("stage"));
        const auto aside = AsideFiles(caseFolder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), contents);
        EXPECT_TRUE(AnyErrorMentions(Errors(), aside[0].string()));
        EXPECT_TRUE(AnyErrorMentions(Errors(), "\"stage\""));

        // Started again without a save in between: the file was mended once, not copied again.
        SaveStore::Close();
        // Without this the errors of the first Open would still be listed and the check for none
        // below could not speak for the second.
        ClearErrors();
        SaveStore::Open(caseFolder);
        EXPECT_EQ(SaveStore::LoadInt("coin"), 7);
        EXPECT_FALSE(SaveStore::KeyExists("stage"));
        EXPECT_EQ(AsideFiles(caseFolder).size(), 1u);
        EXPECT_TRUE(Errors().empty());
        SaveStore::Close();
    }
}

// The two opens may fall within the same second, so a name built from the time alone could let the
// second file replace the first.
TEST_F(SaveStoreTest, EachUnusableFileGetsItsOwnAsideName) {
    WriteText(SaveFile(), "first garbage");
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 1);
    SaveStore::Close();
    WriteText(SaveFile(), "second garbage");
    SaveStore::Open(folder);

    const auto aside = AsideFiles(folder);
    ASSERT_EQ(aside.size(), 2u);
    // Sorted by text, since the order of the aside names need not follow the order in which the
    // files were set aside.
    std::vector<std::string> contents{ReadText(aside[0]), ReadText(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// The limit itself is allowed: one list more is the case refused above.
TEST_F(SaveStoreTest, FileNestedJustWithinTheLimitLoads) {
    // Top level, "values" and the entry take three levels; the records take the rest.
    WriteText(SaveFile(),
              FileWithEntry(R"({"type":"records","value":)" + NestedLists(detail::kMaxSaveNesting - 3) + "}"));
    SaveStore::Open(folder);
    EXPECT_TRUE(SaveStore::KeyExists("stage"));
    EXPECT_TRUE(Errors().empty());
}

// A FIFO would block a plain open until something writes into it: the start must not hang.
TEST_F(SaveStoreTest, FifoInPlaceOfTheFileIsMovedAsideWithoutBlocking) {
    ASSERT_EQ(mkfifo(SaveFile().c_str(), 0600), 0);

    SaveStore::Open(folder);

    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    const auto aside = AsideFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    // Still a FIFO, so it was renamed and not read and copied, which could have blocked.
    EXPECT_TRUE(std::filesystem::is_fifo(aside[0]));
    EXPECT_TRUE(AnyErrorMentions(Errors(), "not a regular file"));
    SaveStore::SaveInt("coin", 5);
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("coin"), 5);
}

TEST_F(SaveStoreTest, OpenRemovesTemporaryFilesAnInterruptedSaveLeft) {
    WriteText(SaveFile(), FileWithEntry(R"({"type":"int","value":2})"));
    // Both of the store's temporaries start with save.json and end in .tmp; notes.tmp shares only
    // the ending and must be left alone.
    WriteText(folder / "save.json.tmp", "half a save");
    WriteText(folder / "save.json.corrupt-20260101-120000.tmp", "half a copy");
    WriteText(folder / "notes.tmp", "not the store's");

    SaveStore::Open(folder);

    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"notes.tmp", "save.json"}));
    EXPECT_EQ(SaveStore::LoadInt("stage"), 2);
}

TEST_F(SaveStoreTest, FolderInPlaceOfTheFileIsMovedAside) {
    std::filesystem::create_directory(SaveFile());

    SaveStore::Open(folder);
    EXPECT_EQ(AsideFiles(folder).size(), 1u);
    EXPECT_FALSE(Errors().empty());

    SaveStore::SaveInt("coin", 2);
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("coin"), 2);
}

// A link in the save's place is not followed: it is moved aside like any file the store
// cannot use, and the file it names is left as it was.
TEST_F(SaveStoreTest, LinkInPlaceOfTheFileIsMovedAsideNotFollowed) {
    const std::filesystem::path elsewhere = folder / "elsewhere.json";
    const std::string valid = FileWithEntry(R"({"type":"int","value":2})");
    WriteText(elsewhere, valid);
    std::filesystem::create_symlink(elsewhere, SaveFile());

    SaveStore::Open(folder);
    // The target is a valid file with coin in it, so a loaded key would mean the link had been
    // followed.
    EXPECT_FALSE(SaveStore::KeyExists("coin"));
    EXPECT_TRUE(AnyErrorMentions(Errors(), "is a symbolic link"));
    const auto aside = AsideFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(aside[0]));

    SaveStore::SaveInt("coin", 3);
    // The new save has to be a file of its own; writing through a link would have changed
    // elsewhere.json.
    EXPECT_FALSE(std::filesystem::is_symlink(SaveFile()));
    EXPECT_EQ(ReadText(elsewhere), valid);
}

// A link planted under the temporary's name while the game runs must not carry the save
// into the file it names.
TEST_F(SaveStoreTest, SaveNeverWritesThroughALinkLeftAsTheTemporary) {
    const std::filesystem::path precious = folder / "precious.txt";
    WriteText(precious, "keep me");
    SaveStore::Open(folder);
    // Planted after Open, because Open removes a leftover save.json.tmp.
    std::filesystem::create_symlink(precious, folder / "save.json.tmp");

    SaveStore::SaveInt("coin", 4);

    EXPECT_EQ(ReadText(precious), "keep me");
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("coin"), 4);
    EXPECT_TRUE(Errors().empty());
}

// ---- Write failures ----

// What the store writes it must be able to read back: a save past the reader's limits is
// refused, and the file stays readable.
TEST_F(SaveStoreTest, SavePastTheReadersLimitsIsRefused) {
    SaveStore::Open(folder);
    SaveStore::SaveRecords("processDatas", json::array({1}));
    SaveStore::SaveInt("coin", 9);

    SaveStore::SaveRecords("processDatas", json::parse(LongRecordList(detail::kMaxSaveFileBytes)));
    EXPECT_TRUE(AnyErrorMentions(Errors(), "larger than"));
    ClearErrors();
    // A new key this time: the refusal must leave no trace of it, whereas the key above must keep
    // its earlier value.
    SaveStore::SaveRecords("huge", json::parse(LongRecordList(detail::kMaxSaveFileBytes)));
    EXPECT_TRUE(AnyErrorMentions(Errors(), "larger than"));
    ClearErrors();
    json deep = json::array();
    // json::array is sure to wrap the value, while plain braces around a single element may copy
    // it instead. Starting from one empty list, kMaxSaveNesting rounds give one level more than
    // the limit, even before the file's own levels are added.
    for (int level = 0; level < detail::kMaxSaveNesting; ++level) deep = json::array({deep});
    SaveStore::SaveRecords("processDatas", deep);
    EXPECT_TRUE(AnyErrorMentions(Errors(), "nested"));

    // A refused value does not stay in memory, unlike one whose write failed on disk, as the next
    // test shows.
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), json::array({1}));
    EXPECT_FALSE(SaveStore::KeyExists("huge"));
    ClearErrors();
    Reopen();
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), json::array({1}));
    EXPECT_EQ(SaveStore::LoadInt("coin"), 9);
    EXPECT_FALSE(SaveStore::KeyExists("huge"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreTest, FailedWriteIsLoggedAndTheValueKeptInMemory) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 1);
    // With its folder gone the file cannot be written, whatever permissions the test runs with.
    std::filesystem::remove_all(folder);

    EXPECT_NO_THROW(SaveStore::SaveInt("coin", 2));

    EXPECT_TRUE(AnyErrorMentions(Errors(), "coin"));
    EXPECT_EQ(SaveStore::LoadInt("coin"), 2);

    // Once the folder is back the next save writes the kept value along with its own.
    std::filesystem::create_directories(folder);
    SaveStore::SaveBool("isGameOver", true);
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("coin"), 2);
    EXPECT_EQ(SaveStore::LoadBool("isGameOver"), true);
}

// Whether the file lacks what is in memory follows the last save, and outlives Close.
TEST_F(SaveStoreTest, UnsavedProgressFollowsTheLastSave) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 1);
    EXPECT_FALSE(SaveStore::HasUnsavedProgress());
    std::filesystem::remove_all(folder);
    SaveStore::SaveInt("coin", 2);
    EXPECT_TRUE(SaveStore::HasUnsavedProgress());
    std::filesystem::create_directories(folder);
    SaveStore::SaveInt("coin", 3);
    EXPECT_FALSE(SaveStore::HasUnsavedProgress());  // the whole store reached the file
    // One save has failed so far; the later success clears the unsaved state but not this count.
    EXPECT_EQ(SaveStore::WriteFailures(), 1);

    std::filesystem::remove_all(folder);
    SaveStore::SaveInt("coin", 4);
    SaveStore::Close();
    EXPECT_TRUE(SaveStore::HasUnsavedProgress());
    // Opening starts again from the disk, where the 4 never arrived, so nothing in memory is ahead
    // of the file.
    SaveStore::Open(folder);
    EXPECT_FALSE(SaveStore::HasUnsavedProgress());
}

}  // namespace
}  // namespace engine::testing
