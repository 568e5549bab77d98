/*
 * Exercises reading, overwriting, appending to and atomically replacing data files on a real file
 * system. Tests plant something at a path, such as a FIFO, a folder, a symbolic link or an
 * oversized file, and then check what the call reports. A read hands back a status, contents and
 * error text together, while the writing calls return an empty optional on success and a message
 * on failure. The fixture keeps one file outside the working folder, and tests that plant links to
 * it for writing read it back to show that it was not touched.
 */
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/SparseFile.h"

namespace engine {
namespace {

using Status = DataFileRead::Status;

// Uses a plain stream instead of the functions under test, so a check on a written file does not
// rely on the reader it belongs with. A file that cannot be opened gives an empty string, which
// then fails the comparison with the expected text.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An empty folder of its own for each test, with a file outside it that links may point at.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the name of the folder that was created.
        std::string pattern = (std::filesystem::temp_directory_path() / "chibi-datafile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "data";
        std::filesystem::create_directory(folder_);
        outside_ = root_ / "outside.txt";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test looks at it.
        std::ofstream(outside_) << "precious";
    }
    // remove_all deletes links themselves rather than following them, so planted links need no
    // special handling.
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    std::filesystem::path folder_;
    std::filesystem::path outside_;
};

// Opening a FIFO for reading normally waits for a writer. None exists here, so a reader that
// simply opened the path would hang on that case instead of failing an expectation.
TEST_F(DataFileTest, ReadRefusesWhatIsNotASmallRegularFileWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        Status status;
        const char* error;  // part of the error text
    };
    // A lambda cannot capture a data member by name, so the path is copied to a local that the
    // link case takes by value.
    const auto outside = outside_;
    const Case cases[] = {
        {"missing", [](const auto&) {}, Status::Missing, ""},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::Unreadable,
         "is not a regular file"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, Status::Unreadable,
         "is not a regular file"},
        {"link to a file", [outside](const auto& p) { std::filesystem::create_symlink(outside, p); },
         Status::Unreadable, "is a symbolic link"},
        // Sparse: a gigabyte that takes no room and would take seconds and memory to read.
        {"huge", [](const auto& p) { testing_support::MakeSparseFile(p, 1ull << 30); }, Status::Unreadable,
         "is larger than 1024 bytes"},
        {"one byte too many", [](const auto& p) { std::ofstream(p) << std::string(1025, 'x'); }, Status::Unreadable,
         "is larger than 1024 bytes"},
        {"at the limit", [](const auto& p) { std::ofstream(p) << std::string(1024, 'x'); }, Status::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, which gives every case its own path in the one
        // folder.
        const std::filesystem::path file = folder_ / c.name;
        c.make(file);
        // The limit is inclusive: 1024 bytes are read and 1025 are refused. The second value says
        // whether a symbolic link may be followed.
        const DataFileRead read = ReadDataFile(file, DataFileLimits{1024, false});
        EXPECT_EQ(read.status, c.status);
        // An empty expected text is found at position 0 of any string, so those cases put no
        // demand on the message.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        if (c.status == Status::Unreadable) {
            EXPECT_NE(read.error.find(file.string()), std::string::npos);
        }
        if (c.status == Status::Read) {
            EXPECT_EQ(read.contents.size(), 1024u);
        }
    }
    EXPECT_EQ(ReadWhole(outside_), "precious");
}

TEST_F(DataFileTest, ALinkIsFollowedOnlyWhenAllowed) {
    const std::filesystem::path link = folder_ / "named-by-the-user.json";
    // The same arrangement as the refused link case above; only the second limit differs, and the
    // contents now come from the link's target.
    std::filesystem::create_symlink(outside_, link);
    const DataFileRead read = ReadDataFile(link, DataFileLimits{1024, true});
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.contents, "precious");
}

TEST_F(DataFileTest, ReadAtAnOpenFolderReadsItsEntryOnly) {
    std::ofstream(folder_ / "message.json") << "{}";
    std::filesystem::create_symlink(outside_, folder_ / "link.json");
    const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderFd, 0);
    // Empty braces take the default limits, under which a link is refused. The full path goes in
    // beside the entry name because the error text has to show the whole path, as the last
    // expectation checks.
    const DataFileRead message = ReadDataFileAt(folderFd, "message.json", folder_ / "message.json", {});
    const DataFileRead link = ReadDataFileAt(folderFd, "link.json", folder_ / "link.json", {});
    ::close(folderFd);
    EXPECT_EQ(message.status, Status::Read);
    EXPECT_EQ(message.contents, "{}");
    EXPECT_EQ(link.status, Status::Unreadable);
    EXPECT_NE(link.error.find(folder_.string() + "/link.json is a symbolic link"), std::string::npos) << link.error;
}

// A link left under the temporary's name must not be written through, and a link in the
// file's own place is replaced by the file, its target untouched.
TEST_F(DataFileTest, AtomicWriteNeverWritesThroughALink) {
    for (const char* linked : {"state.json.tmp", "state.json"}) {
        SCOPED_TRACE(linked);
        // Each pass needs a fresh folder. The first one leaves a regular state.json behind, and
        // creating the second link under that name would throw.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        std::filesystem::create_symlink(outside_, folder_ / linked);

        EXPECT_EQ(WriteDataFileAtomically(folder_ / "state.json", "new state"), std::nullopt);

        EXPECT_EQ(ReadWhole(outside_), "precious");
        EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "state.json"));
        EXPECT_EQ(ReadWhole(folder_ / "state.json"), "new state");
        // symlink_status looks at the entry itself. A plain exists call follows links, so it would
        // report a leftover link with no target as absent.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / "state.json.tmp")));
    }
}

TEST_F(DataFileTest, WriteAndAppendRefuseLinksFifosAndFoldersWithoutBlocking) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* error;
    };
    const auto outside = outside_;
    const Case cases[] = {
        {"link", [outside](const auto& p) { std::filesystem::create_symlink(outside, p); }, "is a symbolic link"},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder_ / c.name;
        c.make(file);
        // Both calls meet the same planted entry, so a refused write must also leave it in place.
        // If the write swapped the link for a regular file, the append after it would succeed and
        // fail the test.
        for (const bool append : {false, true}) {
            const auto failure = append ? AppendToDataFile(file, "line\n") : WriteDataFile(file, "text");
            ASSERT_TRUE(failure.has_value());
            // The folder case accepts any message, since its expected text is empty, but the path
            // must still be named.
            EXPECT_NE(failure->find(c.error), std::string::npos) << *failure;
            EXPECT_NE(failure->find(file.string()), std::string::npos) << *failure;
        }
    }
    EXPECT_EQ(ReadWhole(outside_), "precious");
}

// A FIFO with a reader opens for writing; it is refused all the same, before a byte is written.
TEST_F(DataFileTest, AFifoWithAReaderIsRefusedToo) {
    const std::filesystem::path fifo = folder_ / "runs.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // O_NONBLOCK lets the read end open without waiting for a writer. With a reader present,
    // opening the FIFO for writing succeeds, so a refusal has to come from checking the file type.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto failure = WriteDataFile(fifo, "run,stage\n");
    char buffer[16];
    // Bytes written to the FIFO would stay buffered while this end is open, so a leaked write
    // would return 10 here. Without one, read gives 0, or -1 if a writer still holds the FIFO
    // open.
    const ssize_t received = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("is not a regular file"), std::string::npos) << *failure;
    EXPECT_LE(received, 0);
}

TEST_F(DataFileTest, WriteReplacesAndAppendAddsToARegularFile) {
    const std::filesystem::path file = folder_ / "analytics.jsonl";
    // The file does not exist yet, so the first append has to create it.
    EXPECT_EQ(AppendToDataFile(file, "one\n"), std::nullopt);
    EXPECT_EQ(AppendToDataFile(file, "two\n"), std::nullopt);
    EXPECT_EQ(ReadWhole(file), "one\ntwo\n");
    // The new text is shorter than the old 8 bytes on purpose: without truncation the file would
    // read "shortwo\n".
    EXPECT_EQ(WriteDataFile(file, "short"), std::nullopt);
    EXPECT_EQ(ReadWhole(file), "short");
}

}  // namespace
}  // namespace engine
