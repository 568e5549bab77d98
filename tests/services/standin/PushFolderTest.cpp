/*
 * Drops files into a temporary "push" folder and checks which of them PushFolder turns into
 * messages. Each call to Look takes some .json files, returns what they hold and removes them;
 * rejected content is logged as an error and removed as well. Entries that are not regular files
 * stay where they are. The fixture records error lines through a log listener, so a test can check
 * both the messages and how often a problem was reported. Repeated looks matter throughout, since
 * a message or an error must not come twice.
 */
#include "services/standin/PushFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/SparseFile.h"

using services::PushFolder;
using services::PushMessage;

namespace {

// Copies the raw characters, white space included. A file that cannot be opened gives an empty
// string.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder with its "push" folder, and the error lines logged meanwhile.
class PushFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chibi-push-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        push_ = root_ / "push";
        std::filesystem::create_directory(push_);
        engine::Log::SetEchoToStderr(false);
        // The listener captures this fixture, so TearDown has to remove it before the fixture goes
        // away. Lines below error level are dropped, which lets tests count exact numbers of
        // errors.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        // Entries can be removed only from a folder its owner may write to, so the permission is
        // put back before the clean-up in case a test left it read-only.
        std::filesystem::permissions(push_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(root_);
    }

    // The stream is a temporary, closed when the statement ends, so the whole text is in place
    // before the next look.
    void Drop(const std::string& name, const std::string& text) const { std::ofstream(push_ / name) << text; }

    // Every message `looks` looks bring, in order.
    std::vector<PushMessage> LookTimes(PushFolder& folder, int looks) const {
        std::vector<PushMessage> all;
        for (int i = 0; i < looks; ++i) {
            for (auto& message : folder.Look()) all.push_back(std::move(message));
        }
        return all;
    }

    std::filesystem::path root_;
    std::filesystem::path push_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

// Makes removing `file` fail the way an immutable file does: the immutable flag for root
// (whom folder permissions do not stop), a read-only folder for anyone else.
class UnremovableFile {
public:
    explicit UnremovableFile(std::filesystem::path file) : file_(std::move(file)) {
        // Removing a file needs write permission on its folder, not on the file itself, hence the
        // mode change on the parent for ordinary users.
        if (::geteuid() == 0) {
            immutable_ = SetImmutable(true);
        } else {
            ::chmod(file_.parent_path().c_str(), 0555);
        }
    }
    ~UnremovableFile() { Release(); }
    // Whether the file can now not be removed (the file system may not support the flag).
    bool Holds() const { return ::geteuid() == 0 ? immutable_ : ::access(file_.parent_path().c_str(), W_OK) != 0; }
    // May be called by a test and again by the destructor. Clearing immutable_ keeps the second
    // call from opening a file that may be gone by then.
    void Release() {
        if (immutable_) SetImmutable(false);
        immutable_ = false;
        ::chmod(file_.parent_path().c_str(), 0755);
    }

private:
    bool SetImmutable(bool on) const {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        // The present flags are read first so that only the immutable bit changes. If reading them
        // fails, the write is skipped, as it would replace the file's other flags with a made-up
        // value.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::filesystem::path file_;
    // True only after the flag was really set, so Holds can tell root when the file system refused
    // it.
    bool immutable_ = false;
};

TEST_F(PushFolderTest, EachMessageIsTakenOnceInNameOrderAndRemoved) {
    Drop("b.json", R"({"from": "tester"})");
    Drop("a.json", R"({"from": "studio", "title": "New stage", "body": "Stage 5 is out!"})");
    Drop("notes.txt", R"({"from": "not a message file"})");
    PushFolder folder;
    folder.SetFolder(push_);

    // Three looks, though the files could be taken sooner: the later ones would show a message
    // being delivered twice. b.json was dropped first but must come second.
    const std::vector<PushMessage> messages = LookTimes(folder, 3);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].from, "studio");
    ASSERT_TRUE(messages[0].notification.has_value());
    EXPECT_EQ(messages[0].notification->title, "New stage");
    EXPECT_EQ(messages[0].notification->body, "Stage 5 is out!");
    EXPECT_EQ(messages[1].from, "tester");
    // Without a title or body there is no notification part, yet the message itself still arrives.
    EXPECT_FALSE(messages[1].notification.has_value());
    EXPECT_FALSE(std::filesystem::exists(push_ / "a.json"));
    EXPECT_FALSE(std::filesystem::exists(push_ / "b.json"));
    EXPECT_TRUE(std::filesystem::exists(push_ / "notes.txt"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PushFolderTest, AMessageThatIsNotOneIsLoggedAndRemoved) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* error;
    };
    // Wrong types, broken or unsuitable JSON, excessive nesting (2000 arrays inside each other)
    // and a 1 GiB file. Each has its own complaint, so a file refused for the wrong reason fails
    // the test.
    const Case cases[] = {
        {"title-number.json", [](const auto& p) { std::ofstream(p) << R"({"title": 5, "body": "x"})"; },
         "\"title\" is not a text"},
        {"from-list.json", [](const auto& p) { std::ofstream(p) << R"({"from": ["a"]})"; }, "\"from\" is not a text"},
        {"garbage.json", [](const auto& p) { std::ofstream(p) << "{ not json"; }, "is not valid JSON"},
        {"array.json", [](const auto& p) { std::ofstream(p) << "[1]"; }, "is not a JSON object"},
        {"nested.json", [](const auto& p) { std::ofstream(p) << std::string(2000, '[') << std::string(2000, ']'); },
         "nested more than"},
        {"huge.json", [](const auto& p) { testing_support::MakeSparseFile(p, 1ull << 30); }, "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(push_ / c.name);
        errors_.clear();
        PushFolder folder;
        folder.SetFolder(push_);
        // The second look must find the file gone. If it were still there, a second error would
        // break the count below.
        EXPECT_TRUE(LookTimes(folder, 2).empty());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find((push_ / c.name).string()), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(c.error), std::string::npos) << errors_[0];
        EXPECT_FALSE(std::filesystem::exists(push_ / c.name));
    }
}

// Links, FIFOs and folders among the messages are neither read, nor removed, nor waited on;
// each is reported once, not at every look.
TEST_F(PushFolderTest, EntriesThatAreNotRegularFilesAreLeftAlone) {
    // Lies beside the push folder, not in it, so it can be reached only through the link. Its
    // content is a valid message, which would be delivered if the link were followed.
    const std::filesystem::path outside = root_ / "outside.json";
    std::ofstream(outside) << R"({"from": "outside", "title": "t", "body": "b"})";
    std::filesystem::create_symlink(outside, push_ / "link.json");
    // Opening a FIFO for reading waits for a writer, and there is none: code that simply opened it
    // would hang this test.
    ASSERT_EQ(::mkfifo((push_ / "fifo.json").c_str(), 0644), 0);
    std::filesystem::create_directory(push_ / "folder.json");
    PushFolder folder;
    folder.SetFolder(push_);

    EXPECT_TRUE(LookTimes(folder, 5).empty());

    // Five looks over three entries give three lines, not fifteen.
    EXPECT_EQ(errors_.size(), 3u);
    EXPECT_TRUE(std::filesystem::is_symlink(push_ / "link.json"));
    EXPECT_TRUE(std::filesystem::is_fifo(push_ / "fifo.json"));
    EXPECT_TRUE(std::filesystem::is_directory(push_ / "folder.json"));
    EXPECT_EQ(ReadWhole(outside), R"({"from": "outside", "title": "t", "body": "b"})");
}

// A "push" that links to another folder would have every message file there read and removed.
TEST_F(PushFolderTest, APushFolderThatIsALinkIsNotRead) {
    const std::filesystem::path elsewhere = root_ / "documents";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "thesis.json") << R"({"from": "me"})";
    // Still empty at this point, so a plain remove is enough; its name must be free before the
    // link can take it.
    std::filesystem::remove(push_);
    std::filesystem::create_directory_symlink(elsewhere, push_);
    PushFolder folder;
    folder.SetFolder(push_);

    EXPECT_TRUE(LookTimes(folder, 5).empty());

    EXPECT_TRUE(std::filesystem::exists(elsewhere / "thesis.json"));
    // Reported once for the folder, not at each of the five looks.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("not a folder of its own"), std::string::npos) << errors_[0];
}

TEST_F(PushFolderTest, AMessageThatCannotBeRemovedIsTakenOnlyOnce) {
    Drop("stuck.json", R"({"from": "studio", "title": "Once", "body": "only"})");
    UnremovableFile stuck(push_ / "stuck.json");
    // Without the flag's support the file would simply be removed and the test would prove
    // nothing.
    if (!stuck.Holds()) GTEST_SKIP() << "this file system cannot keep a file from being removed";
    PushFolder folder;
    folder.SetFolder(push_);

    // The file stays in place through all ten looks, so PushFolder has to remember that it was
    // already taken.
    EXPECT_EQ(LookTimes(folder, 10).size(), 1u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("cannot be removed"), std::string::npos) << errors_[0];

    // Once it is gone, a new message dropped under the same name is a new message.
    stuck.Release();
    std::filesystem::remove(push_ / "stuck.json");
    // This look sees the folder without the file, before the same name appears again.
    EXPECT_TRUE(LookTimes(folder, 1).empty());
    Drop("stuck.json", R"({"from": "studio", "title": "Again", "body": "a new one"})");
    const std::vector<PushMessage> later = LookTimes(folder, 2);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].notification->title, "Again");
}

// Each look goes on where the last one stopped, within its budget, so a big folder is worked
// through over several looks and every message still comes exactly once.
TEST_F(PushFolderTest, AFolderOfManyFilesIsWorkedThroughABoundedNumberOfEntriesAtATime) {
    struct Case {
        const char* name;
        int messages;
        int otherFiles;
        // The division rounds down, so one look is added for the remainder and one for the end of
        // the folder. With a bound of 64, 300 messages would need 300 / 64 + 2 = 6 looks: five to
        // take them all, as 5 * 64 = 320, and one more.
        int looksForAPass;  // what the bounds allow, one more to see the end of the folder
    };
    const Case cases[] = {
        {"many messages", 300, 0, 300 / PushFolder::kMessageFilesPerLook + 2},
        // Restarting at the top each time would never reach messages past the first look.
        {"a few messages among many other files", 3, 20000, 20005 / PushFolder::kEntriesPerLook + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.otherFiles; ++i) std::ofstream(push_ / ("other" + std::to_string(i) + ".txt"));
        // Counting from 1000 keeps all names equally long (m1000 to m1299), so name order and
        // number order agree.
        for (int i = 0; i < c.messages; ++i) Drop("m" + std::to_string(1000 + i) + ".json", R"({"from": "bulk"})");
        PushFolder folder;
        folder.SetFolder(push_);

        int delivered = 0;
        for (int look = 0; look < c.looksForAPass; ++look) {
            const size_t taken = folder.Look().size();
            EXPECT_LE(taken, static_cast<size_t>(PushFolder::kMessageFilesPerLook));
            delivered += static_cast<int>(taken);
        }
        EXPECT_EQ(delivered, c.messages);
        // A second full pass over the same folder, long enough to meet every remaining entry
        // again.
        EXPECT_EQ(LookTimes(folder, c.looksForAPass).size(), 0u) << "nothing is taken twice";
        // The next case needs an empty folder, or this one's leftovers would count against its
        // looks.
        std::filesystem::remove_all(push_);
        std::filesystem::create_directory(push_);
    }
}

}  // namespace
