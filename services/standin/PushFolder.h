#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/push/PushTypes.h"

namespace services {

// The folder that push messages are dropped into on a desktop: every "*.json" regular file
// in it is one message ({"from": ..., "title": ..., "body": ...}; without title and body it
// has no notification), taken once and removed. The folder is looked at a bounded number of
// entries at a time (names are cheap; message files cost a stat, an open and a removal), so
// a folder of a hundred thousand files costs each look no more than a few thousand names.
// Nothing in it is followed or touched but its own regular files: a link in the folder's
// place or in a message's place is left alone, and a message that cannot be removed (an
// immutable file, a read-only folder) is remembered and never taken twice. Not thread-safe.
class PushFolder {
public:
    // Folder entries (names) one Look reads at most.
    static constexpr int kEntriesPerLook = 4096;
    // Message files ("*.json" entries) one Look examines at most.
    static constexpr int kMessageFilesPerLook = 64;

    PushFolder() = default;
    ~PushFolder();
    PushFolder(const PushFolder&) = delete;
    PushFolder& operator=(const PushFolder&) = delete;

    // Watches `folder` from now on (empty: none), forgetting the last one and what it kept.
    void SetFolder(const std::filesystem::path& folder);
    // Reads the next entries of the folder (up to kEntriesPerLook names, kMessageFilesPerLook
    // of them message files), going on where the last look stopped and starting over once it
    // has seen them all; returns the messages among them, in name order. Unreadable messages
    // are logged and removed; nothing here throws.
    std::vector<PushMessage> Look();

private:
    // What tells a file kept in the folder from a new one dropped later under its name.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    struct KeptFile {
        FileIdentity identity;
        unsigned pass = 0;  // the last pass over the folder that saw it
    };

    static FileIdentity IdentityOf(const struct stat& info);
    bool OpenListing();
    void CloseListing();
    void FinishPass();
    std::optional<PushMessage> Take(const std::string& name);
    std::optional<PushMessage> ReadMessage(const std::string& name);
    void Keep(const std::string& name, const struct stat& info, const std::string& why);

    std::filesystem::path folder_;
    DIR* listing_ = nullptr;
    bool reportedUnusableFolder_ = false;
    unsigned pass_ = 0;
    std::map<std::string, KeptFile> kept_;
};

}  // namespace services
