#include "engine/core/DataFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/BrowserStorage.h"

namespace engine {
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

DataFileRead Unreadable(std::string error) {
    DataFileRead result;
    result.status = DataFileRead::Status::Unreadable;
    result.error = std::move(error);
    return result;
}

std::string TooLarge(const std::filesystem::path& file, size_t maxBytes) {
    return file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
}

// Why open() failed, in words a user can act on. O_NOFOLLOW reports a link as ELOOP.
std::string OpenFailure(const char* what, const std::filesystem::path& file) {
    if (errno == ELOOP) return file.string() + " is a symbolic link, which is not followed";
    if (errno == ENXIO) return file.string() + " is not a regular file";  // a FIFO without a reader
    return ErrnoText(what, file);
}

std::optional<std::string> RefuseAnythingButARegularFile(int fd, const std::filesystem::path& file, struct stat& info) {
    if (::fstat(fd, &info) != 0) return ErrnoText("cannot stat", file);
    if (!S_ISREG(info.st_mode)) return file.string() + " is not a regular file";
    return std::nullopt;
}

DataFileRead ReadOpened(int fd, const std::filesystem::path& file, size_t maxBytes) {
    struct stat info {};
    if (auto refused = RefuseAnythingButARegularFile(fd, file, info)) return Unreadable(*refused);
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return Unreadable(TooLarge(file, maxBytes));

    DataFileRead result;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return Unreadable(ErrnoText("cannot read", file));
        }
        result.contents.append(buffer, static_cast<size_t>(count));
        // The file may have grown since fstat.
        if (result.contents.size() > maxBytes) return Unreadable(TooLarge(file, maxBytes));
    }
    result.status = DataFileRead::Status::Read;
    return result;
}

int ReadFlags(const DataFileLimits& limits) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. It
    // changes nothing for a regular file, the only kind read.
    return O_RDONLY | O_NONBLOCK | O_CLOEXEC | (limits.followLinks ? 0 : O_NOFOLLOW);
}

DataFileRead OpenFailed(const std::filesystem::path& file) {
    // ENOTDIR: the folder itself is missing or a file; the caller finds that out on its own.
    if (errno == ENOENT || errno == ENOTDIR) return DataFileRead{};
    return Unreadable(OpenFailure("cannot open", file));
}

// Opens `file` for writing without following a link in its place and without blocking on a
// FIFO (which, without a reader, fails with ENXIO), and refuses anything but a regular file.
// Hands the descriptor over in `opened`.
std::optional<std::string> OpenForWriting(const std::filesystem::path& file, int extraFlags, int& opened) {
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags;
    FileDescriptor fd(::open(file.c_str(), flags, 0644));
    if (!fd.IsValid()) return OpenFailure("cannot open", file);
    struct stat info {};
    if (auto refused = RefuseAnythingButARegularFile(fd.Get(), file, info)) return refused;
    opened = fd.Release();
    return std::nullopt;
}

std::optional<std::string> WriteTemporary(const std::filesystem::path& temporary, std::string_view contents,
                                          bool durable) {
    // Whatever holds the name (an interrupted write's file, or a link someone left) goes
    // first, and O_EXCL then creates a new file: nothing is ever written through a link.
    ::unlink(temporary.c_str());
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.IsValid()) return ErrnoText("cannot create", temporary);
    if (!WriteAll(fd.Get(), contents)) return ErrnoText("cannot write", temporary);
    if (durable && ::fsync(fd.Get()) != 0) return ErrnoText("cannot fsync", temporary);
    // close() can report a deferred write error (NFS, quota): it has to be checked.
    if (::close(fd.Release()) != 0) return ErrnoText("cannot close", temporary);
    return std::nullopt;
}

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& file, const DataFileLimits& limits) {
    FileDescriptor fd(::open(file.c_str(), ReadFlags(limits)));
    if (!fd.IsValid()) return OpenFailed(file);
    return ReadOpened(fd.Get(), file, limits.maxBytes);
}

DataFileRead ReadDataFileAt(int folderFd, const std::string& name, const std::filesystem::path& shownAs,
                            const DataFileLimits& limits) {
    FileDescriptor fd(::openat(folderFd, name.c_str(), ReadFlags(limits)));
    if (!fd.IsValid()) return OpenFailed(shownAs);
    return ReadOpened(fd.Get(), shownAs, limits.maxBytes);
}

std::optional<std::string> WriteDataFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                                   bool durable) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (auto failure = WriteTemporary(temporary, contents, durable)) {
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string failure = ErrnoText("cannot rename over", file);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (!durable) return std::nullopt;
    if (auto failure = SyncDataFolder(file.parent_path())) return failure;
    BrowserStorage::Sync();
    return std::nullopt;
}

std::optional<std::string> SyncDataFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsValid()) return ErrnoText("cannot open", file);
    struct stat info {};
    if (auto refused = RefuseAnythingButARegularFile(fd.Get(), file, info)) return refused;
    if (::fsync(fd.Get()) != 0) return ErrnoText("cannot fsync", file);
    if (auto failure = SyncDataFolder(file.parent_path())) return failure;
    BrowserStorage::Sync();
    return std::nullopt;
}

std::optional<std::string> WriteDataFile(const std::filesystem::path& file, std::string_view contents) {
    int opened = -1;
    if (auto failure = OpenForWriting(file, 0, opened)) return failure;
    FileDescriptor fd(opened);
    // Truncated only once it is known to be a regular file.
    if (::ftruncate(fd.Get(), 0) != 0) return ErrnoText("cannot truncate", file);
    if (!WriteAll(fd.Get(), contents)) return ErrnoText("cannot write", file);
    if (::close(fd.Release()) != 0) return ErrnoText("cannot close", file);
    return std::nullopt;
}

std::optional<std::string> AppendToDataFile(const std::filesystem::path& file, std::string_view text) {
    int opened = -1;
    if (auto failure = OpenForWriting(file, O_APPEND, opened)) return failure;
    FileDescriptor fd(opened);
    if (!WriteAll(fd.Get(), text)) return ErrnoText("cannot write", file);
    if (::close(fd.Release()) != 0) return ErrnoText("cannot close", file);
    return std::nullopt;
}

std::optional<std::string> SyncDataFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsValid()) return ErrnoText("cannot open folder", folder);
    if (::fsync(fd.Get()) != 0) return ErrnoText("cannot fsync folder", folder);
    return std::nullopt;
}

}  // namespace engine
