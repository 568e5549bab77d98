/*
 * Reads and replaces the save file through the shared data-file functions, and keeps damaged saves
 * under separate aside names. Moving and copying aside both pick their target with FreeAsideName
 * and report through MovedAside, where a failure fills only the error and leaves the new path
 * empty. Cleanup relies on the same naming pattern, so the ".corrupt-" text must stay the same in
 * both places.
 */
#include "engine/save/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <unistd.h>

namespace engine::detail {
namespace {

// Call straight after the failing system call, since later calls may overwrite errno.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A path whose status cannot be read counts as free, so an error here cannot keep FreeAsideName
// looping.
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

SaveFileRead ReadSaveFile(const std::filesystem::path& file) {
    return ReadDataFile(file, DataFileLimits{kMaxSaveFileBytes, false});
}

// A finished aside copy stays, because it lacks the ".tmp" ending. If the folder cannot be opened,
// the iterator equals the end and nothing is removed; a failed unlink is ignored.
void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string asidePrefix = name + ".corrupt-";
    std::error_code ec;
    // Incremented by hand: the range-for form would throw on a folder read error.
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entryName = it->path().filename().string();
        const bool leftover =
            entryName == name + ".tmp" || (entryName.starts_with(asidePrefix) && entryName.ends_with(".tmp"));
        if (leftover) ::unlink(it->path().c_str());
    }
}

std::optional<std::string> WriteSaveFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                                   bool durable) {
    return WriteDataFileAtomically(file, contents, durable);
}

MovedAside MoveSaveFileAside(const std::filesystem::path& file) {
    MovedAside result;
    const std::filesystem::path aside = FreeAsideName(file);
    // rename silently replaces an existing target, which is why a free name is chosen first. Both
    // names share a folder, so the data itself is not copied.
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        result.error = ErrnoText("cannot rename", file);
        return result;
    }
    result.newPath = aside;
    // Best effort: the next save syncs the folder again, and a failure here changes nothing
    // for the caller, whose store starts empty either way.
    SyncDataFolder(file.parent_path());
    return result;
}

MovedAside CopySaveFileAside(const std::filesystem::path& file, std::string_view contents) {
    MovedAside result;
    const std::filesystem::path aside = FreeAsideName(file);
    // Uses the default durable write, so the copy is synced before its path is reported.
    if (auto failure = WriteSaveFileAtomically(aside, contents)) {
        result.error = *failure;
        return result;
    }
    result.newPath = aside;
    return result;
}

}  // namespace engine::detail
