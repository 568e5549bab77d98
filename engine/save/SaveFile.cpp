#include "engine/save/SaveFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::detail {
namespace {

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a descriptor on every path out of a function; Release() hands it back for a
// close whose result matters.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsValid() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::optional<std::string> WriteAndSyncTemporary(const std::filesystem::path& temporary,
                                                 std::string_view contents) {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.IsValid()) return ErrnoText("cannot create", temporary);
    if (!WriteAll(fd.Get(), contents)) return ErrnoText("cannot write", temporary);
    if (::fsync(fd.Get()) != 0) return ErrnoText("cannot fsync", temporary);
    // close() can report a deferred write error (NFS, quota): it has to be checked.
    if (::close(fd.Release()) != 0) return ErrnoText("cannot close", temporary);
    return std::nullopt;
}

// Makes the rename itself durable: the folder entry lives in the folder, not the file.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsValid()) return ErrnoText("cannot open folder", folder);
    if (::fsync(fd.Get()) != 0) return ErrnoText("cannot fsync folder", folder);
    return std::nullopt;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool PathIsTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status so that even a dangling link counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
    std::filesystem::path candidate = base;
    for (int suffix = 2; PathIsTaken(candidate); ++suffix) {
        candidate = base + "-" + std::to_string(suffix);
    }
    return candidate;
}

}  // namespace

namespace {

SaveFileRead Unreadable(std::string error) {
    SaveFileRead result;
    result.status = SaveFileRead::Status::Unreadable;
    result.error = std::move(error);
    return result;
}

std::string TooLarge(const std::filesystem::path& file) {
    return file.string() + " is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
}

}  // namespace

SaveFileRead ReadSaveFile(const std::filesystem::path& file) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. It
    // changes nothing for a regular file, the only kind read.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsValid()) {
        // ENOTDIR: the folder itself is missing or a file; Open reports that on its own.
        if (errno == ENOENT || errno == ENOTDIR) return SaveFileRead{};
        return Unreadable(ErrnoText("cannot open", file));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return Unreadable(ErrnoText("cannot stat", file));
    if (!S_ISREG(info.st_mode)) return Unreadable(file.string() + " is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > kMaxSaveFileBytes) return Unreadable(TooLarge(file));

    SaveFileRead result;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return Unreadable(ErrnoText("cannot read", file));
        }
        result.contents.append(buffer, static_cast<size_t>(count));
        // The file may have grown since fstat.
        if (result.contents.size() > kMaxSaveFileBytes) return Unreadable(TooLarge(file));
    }
    result.status = SaveFileRead::Status::Read;
    return result;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string asidePrefix = name + ".corrupt-";
    std::error_code ec;
    // Incremented by hand: the range-for form would throw on a folder read error.
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entryName = it->path().filename().string();
        const bool leftover = entryName == name + ".tmp" ||
                              (entryName.starts_with(asidePrefix) && entryName.ends_with(".tmp"));
        if (leftover) ::unlink(it->path().c_str());
    }
}

std::optional<std::string> WriteSaveFileAtomically(const std::filesystem::path& file,
                                                   std::string_view contents) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (auto failure = WriteAndSyncTemporary(temporary, contents)) {
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string failure = ErrnoText("cannot rename over", file);
        ::unlink(temporary.c_str());
        return failure;
    }
    return SyncFolder(file.parent_path());
}

MovedAside MoveSaveFileAside(const std::filesystem::path& file) {
    MovedAside result;
    const std::filesystem::path aside = FreeAsideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        result.error = ErrnoText("cannot rename", file);
        return result;
    }
    result.newPath = aside;
    // Best effort: the next save syncs the folder again, and a failure here changes nothing
    // for the caller, whose store starts empty either way.
    SyncFolder(file.parent_path());
    return result;
}

MovedAside CopySaveFileAside(const std::filesystem::path& file, std::string_view contents) {
    MovedAside result;
    const std::filesystem::path aside = FreeAsideName(file);
    if (auto failure = WriteSaveFileAtomically(aside, contents)) {
        result.error = *failure;
        return result;
    }
    result.newPath = aside;
    return result;
}

}  // namespace engine::detail
