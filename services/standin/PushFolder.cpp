/*
 * Collects push messages from a folder a bounded step at a time. Look keeps the directory listing
 * open between calls, so a pass over a large folder can span several looks; FinishPass closes it
 * at the end and the next Look opens a new one. Take reads a message file and then removes it.
 * Entries that have to stay are noted in kept_ with their identity and the number of the last pass
 * that saw them, which is how later passes skip them.
 */
#include "services/standin/PushFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateFile.h"

namespace services {
namespace {

// A real push payload is at most a few kilobytes; a message is one flat object.
constexpr engine::StateFileLimits kMessageLimits{size_t{16} * 1024, 2};

// ".json" alone has five characters and is refused; "a.json" has six and passes.
bool IsMessageName(const std::string& name) { return name.size() > 5 && name.ends_with(".json"); }

// The message in `object`, or what is wrong with it.
std::optional<PushMessage> ToMessage(const nlohmann::json& object, std::string& problem) {
    PushMessage message;
    std::string title;
    std::string body;
    problem = engine::ReadOptionalField(object, "from", message.from);
    // Each later field is read only while there is no problem, so the first one found is the one
    // reported.
    if (problem.empty()) problem = engine::ReadOptionalField(object, "title", title);
    if (problem.empty()) problem = engine::ReadOptionalField(object, "body", body);
    if (!problem.empty()) return std::nullopt;
    // Either field is enough: with a title "Hi" and no body, the notification holds "Hi" and an
    // empty body.
    if (object.contains("title") || object.contains("body")) message.notification = PushNotification{title, body};
    return message;
}

}  // namespace

PushFolder::~PushFolder() { CloseListing(); }

void PushFolder::SetFolder(const std::filesystem::path& folder) {
    // The open listing belongs to the old folder; left open, the next Look would go on reading
    // there.
    CloseListing();
    folder_ = folder;
    reportedUnusableFolder_ = false;
    kept_.clear();
}

std::vector<PushMessage> PushFolder::Look() {
    if (folder_.empty() || (listing_ == nullptr && !OpenListing())) return {};
    std::vector<std::pair<std::string, PushMessage>> found;
    int messageFiles = 0;
    for (int looked = 0; looked < kEntriesPerLook && messageFiles < kMessageFilesPerLook; ++looked) {
        // A null entry ends the pass. The loop must stop there too, because FinishPass has closed
        // the listing.
        const dirent* entry = ::readdir(listing_);
        if (entry == nullptr) {
            FinishPass();
            break;
        }
        // Copied because a later readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (!IsMessageName(name)) continue;
        ++messageFiles;
        if (auto message = Take(name)) found.emplace_back(name, std::move(*message));
    }
    // Directory order is arbitrary, so messages are sorted by name, within this look only. Names
    // compare as text: "10.json" comes before "9.json".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PushMessage> messages;
    messages.reserve(found.size());
    for (auto& entry : found) messages.push_back(std::move(entry.second));
    return messages;
}

PushFolder::FileIdentity PushFolder::IdentityOf(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, static_cast<long>(info.st_mtim.tv_sec),
                        static_cast<long>(info.st_mtim.tv_nsec)};
}

bool PushFolder::OpenListing() {
    // O_NOFOLLOW: a "push" that is a link to another folder would have every message file of
    // that folder read and removed.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing folder is passed over silently. Other failures are logged once, until an open
        // succeeds or SetFolder is called, since Look retries on each call.
        if (errno != ENOENT && !reportedUnusableFolder_) {
            reportedUnusableFolder_ = true;
            engine::Log::Error("Push messages are not read from {0}: it is not a folder of its own ({1}).",
                               folder_.string(), std::strerror(errno));
        }
        return false;
    }
    // On success the listing owns the descriptor and closedir releases it; only a failure leaves
    // it to be closed here.
    listing_ = ::fdopendir(fd);
    if (listing_ == nullptr) {
        ::close(fd);
        return false;
    }
    reportedUnusableFolder_ = false;
    return true;
}

void PushFolder::CloseListing() {
    if (listing_ != nullptr) ::closedir(listing_);
    listing_ = nullptr;
}

void PushFolder::FinishPass() {
    CloseListing();
    // A kept file that this pass did not see is gone, and a new file under its name is new.
    std::erase_if(kept_, [this](const auto& entry) { return entry.second.pass != pass_; });
    // Advanced after the erase, so surviving entries carry the finished pass's number and must be
    // seen again in the next pass to stay.
    ++pass_;
}

std::optional<PushMessage> PushFolder::Take(const std::string& name) {
    // Names are resolved against the open directory, so replacing the folder's path during a pass
    // does not redirect the work.
    const int folderFd = ::dirfd(listing_);
    struct stat info {};
    // A link is described as itself, not as its target, so it fails the regular-file test below.
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;  // gone
    const auto kept = kept_.find(name);
    // Refreshing the pass number keeps the entry alive through FinishPass. A different identity
    // means a new file under the old name, which is handled afresh.
    if (kept != kept_.end() && kept->second.identity == IdentityOf(info)) {
        kept->second.pass = pass_;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        Keep(name, info, "it is not a regular file and is left alone");
        return std::nullopt;
    }
    std::optional<PushMessage> message = ReadMessage(name);
    // Removal follows the read whether or not the message was usable, so a bad file is not
    // reported again on the next pass. A file that has already disappeared counts as removed.
    if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) {
        Keep(name, info, std::string("it cannot be removed (") + std::strerror(errno) + "), so it is taken only once");
    }
    return message;
}

std::optional<PushMessage> PushFolder::ReadMessage(const std::string& name) {
    const std::filesystem::path shownAs = folder_ / name;
    const engine::StateFileRead read = engine::ReadStateFileAt(::dirfd(listing_), name, shownAs, kMessageLimits);
    std::string problem = read.error;
    std::optional<PushMessage> message;
    if (read.status == engine::StateFileRead::Status::Read) message = ToMessage(read.object, problem);
    if (!message && !problem.empty()) {
        engine::Log::Error("The push message {0} is dropped: {1}", shownAs.string(), problem);
    }
    return message;
}

void PushFolder::Keep(const std::string& name, const struct stat& info, const std::string& why) {
    // Logged once per file identity, because Take returns early when it meets the same file again.
    kept_[name] = KeptFile{IdentityOf(info), pass_};
    engine::Log::Error("The push folder's entry {0} stays where it is: {1}.", (folder_ / name).string(), why);
}

}  // namespace services
