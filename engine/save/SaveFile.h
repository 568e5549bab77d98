#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DataFile.h"

// Disk side of the save store: whole-file reads, crash-safe replacement and moving a
// bad file out of the way, on the data files' shared reader and writer. POSIX only
// (desktop Linux and Android share it).
namespace engine::detail {

// The largest save file the store reads or writes: a real player's file is a few
// kilobytes, so anything near this is damage (and would make every save slow).
constexpr size_t kMaxSaveFileBytes = size_t{4} * 1024 * 1024;

// What reading the save file found.
using SaveFileRead = DataFileRead;

// Reads the whole file; a file (or folder) that does not exist is Missing. Anything but a
// regular file (a folder, a FIFO, a device: opened without blocking, so a FIFO cannot hang
// the start; a symbolic link, which is not followed), a file over kMaxSaveFileBytes and
// any other failure are Unreadable.
SaveFileRead ReadSaveFile(const std::filesystem::path& file);

// Replaces `file` with `contents` through a temporary file in the same folder that is
// created afresh, fsynced and renamed over it, then fsyncs the folder: after a crash the
// file is either the old or the new one. Returns nullopt on success, otherwise what failed.
// With `durable` false nothing is fsynced (see WriteDataFileAtomically).
std::optional<std::string> WriteSaveFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                                   bool durable = true);

// Removes what an interrupted save can leave beside `file`: its temporary file
// ("<name>.tmp") and those of interrupted aside copies ("<name>.corrupt-*.tmp").
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// Outcome of MoveSaveFileAside: the new path on success, otherwise the error.
struct MovedAside {
    std::filesystem::path newPath;
    std::string error;
};

// Renames `file` to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time) beside it, adding "-2",
// "-3", ... when that name is taken, so an earlier moved-aside file is never overwritten.
MovedAside MoveSaveFileAside(const std::filesystem::path& file);

// Writes `contents` (the file as it was read) under a new aside name, chosen as above,
// and leaves `file` where it is.
MovedAside CopySaveFileAside(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine::detail
