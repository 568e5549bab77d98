#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing the small files the game keeps beside its save (the save itself, the
// SDK stand-ins' state, reports), safe against what a careless user or a hostile program
// can leave in their place: a FIFO or a device never blocks, a huge file is refused before
// it is read, and a symbolic link in the file's own place is never followed (a link in the
// folder path above it is, since the user chose that path). POSIX only.
namespace engine {

// How a file may be read.
struct DataFileLimits {
    size_t maxBytes = size_t{64} * 1024;  // a larger file is refused unread
    bool followLinks = false;             // true only for a file the user named on the command line
};

// What reading a file found.
struct DataFileRead {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string contents;  // the whole file when status is Read
    std::string error;     // why it could not be read (names the file) when status is Unreadable
};

// Reads the whole file. A file (or folder) that does not exist is Missing. Anything but a
// regular file (a folder, a FIFO, a device, a symbolic link unless followLinks), a file over
// maxBytes and any other failure are Unreadable. Never blocks, never throws.
DataFileRead ReadDataFile(const std::filesystem::path& file, const DataFileLimits& limits);

// The same for the entry `name` of an open folder (`folderFd`, from open(O_DIRECTORY)), so
// the folder cannot be swapped between listing and reading; `shownAs` names it in errors.
DataFileRead ReadDataFileAt(int folderFd, const std::string& name, const std::filesystem::path& shownAs,
                            const DataFileLimits& limits);

// Replaces `file` with `contents` through "<name>.tmp" beside it, which is created afresh
// (never through a link left under that name), written, fsynced and renamed over `file`;
// then fsyncs the folder. After a crash the file is either the old or the new one; a link
// in the file's place is replaced, not followed. Returns nullopt or what failed.
// With `durable` false neither the file nor the folder is fsynced: the rename still
// replaces the file whole for every reader, but a power cut may lose it until SyncDataFile.
std::optional<std::string> WriteDataFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                                   bool durable = true);

// Writes `contents` into `file` in place (created when missing, truncated otherwise). Fails,
// without blocking and without touching it, when the file is a FIFO, a device, a folder or a
// symbolic link. For files that need not survive a crash. Returns nullopt or what failed.
std::optional<std::string> WriteDataFile(const std::filesystem::path& file, std::string_view contents);

// Appends `text` to `file` (created when missing), under the same refusals as WriteDataFile.
std::optional<std::string> AppendToDataFile(const std::filesystem::path& file, std::string_view text);

// Makes what was written into the regular file `file` durable, and its folder's renames
// with it (after non-durable atomic writes). Returns nullopt or what failed.
std::optional<std::string> SyncDataFile(const std::filesystem::path& file);

// Makes renames and removals in `folder` durable. Returns nullopt or what failed.
std::optional<std::string> SyncDataFolder(const std::filesystem::path& folder);

}  // namespace engine
