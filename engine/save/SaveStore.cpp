/*
 * Keeps a map of typed values in memory and mirrors it to one JSON file, rewriting the whole file
 * on each accepted save. Saves go through Store, typed loads through Find and FindAs, and policy
 * changes, Flush and Close through SyncThen. They all share one StoreState, which is read and
 * changed only under its mutex. Helpers that can fail add text to an Errors list, which the public
 * calls log after unlocking. Open has to come first for anything to reach the disk, since a closed
 * store only changes the map.
 */
#include "engine/save/SaveStore.h"

#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveFormat.h"

namespace engine {
namespace {

using detail::SavedValue;
using detail::SavedValues;

constexpr const char* kSaveFileName = "save.json";

// Shared by all the static calls. Helpers that take a StoreState or its members do not lock by
// themselves: the caller must already hold the mutex, which is not recursive.
struct StoreState {
    std::mutex mutex;
    SavedValues values;
    std::filesystem::path file;
    bool open = false;
    // Reset by both Open and Close, so each closed period reports its first use once.
    bool warnedWhileClosed = false;
    std::set<std::string> reportedOutOfRange;  // keys whose range error was logged
    int writeFailures = 0;                     // saves that did not reach the disk since Open
    bool lastWriteFailed = false;              // the file lacks what the last save changed
    std::string lastWriteFailure;
    SaveStore::SyncPolicy policy = SaveStore::SyncPolicy::EverySave;
    bool unsynced = false;  // a save was written since the last sync (OnFlush only)
};

// A function-local static is built on first use and its construction is thread-safe, so the store
// also works when called from another file's static initialiser.
StoreState& State() {
    static StoreState state;
    return state;
}

// Messages gathered under the lock and logged after it is released, so a log listener
// may use the store without deadlocking.
using Errors = std::vector<std::string>;

void LogErrors(const Errors& errors) {
    for (const auto& error : errors) Log::Error("{0}", error);
}

void NoteUseWhileClosed(StoreState& state, Errors& errors) {
    if (state.open || state.warnedWhileClosed) return;
    state.warnedWhileClosed = true;
    errors.push_back(
        "Save store used before Open: values are kept in memory only and will not survive "
        "a restart.");
}

// Made absolute once at Open, so a later change of working directory cannot redirect the saves.
// With /game as the working directory, "a/../saves" becomes "/game/saves". The error_code overload
// reports failure without throwing, and the folder is then used as given.
std::filesystem::path AbsoluteFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal();
}

// A folder that already exists is no error for create_directories. A real failure only adds a
// message: Open carries on, and each later save reports its own failure.
void CreateFolder(const std::filesystem::path& folder, Errors& errors) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        errors.push_back("Save store: cannot create the folder " + folder.string() + ": " + ec.message() +
                         ". Saves will fail until it can be written.");
    }
}

void SetBadFileAside(const std::filesystem::path& file, const std::string& problem, Errors& errors) {
    const detail::MovedAside moved = detail::MoveSaveFileAside(file);
    // An empty newPath means the move failed, so the bad file is still in place under its own
    // name.
    if (moved.newPath.empty()) {
        errors.push_back("Save store: " + file.string() + " is unusable (" + problem +
                         ") and could not be moved aside (" + moved.error +
                         "). The store starts empty and the next save replaces the file.");
        return;
    }
    errors.push_back("Save store: " + file.string() + " is unusable (" + problem + "). It was moved to " +
                     moved.newPath.string() + " and the store starts empty.");
}

// The file loaded but for some entries: the store keeps the rest, a copy of the file as it
// was keeps the dropped entries for whoever wants to look at them, and the file is written
// again without them, so the next start finds it whole. Without a copy the file stays as it
// is until the next save.
void KeepCopyOfDamagedFile(const std::filesystem::path& file, const std::string& contents,
                           const std::vector<std::string>& unreadableEntries, const SavedValues& values,
                           Errors& errors) {
    std::string dropped;
    for (const auto& entry : unreadableEntries) {
        if (!dropped.empty()) dropped += "; ";
        dropped += entry;
    }
    // The copy is made from the contents already read, and it has to exist before the file is
    // written again below.
    const detail::MovedAside copy = detail::CopySaveFileAside(file, contents);
    const std::string kept = copy.newPath.empty() ? "no copy could be kept (" + copy.error + ")"
                                                  : "a copy of the file is at " + copy.newPath.string();
    errors.push_back("Save store: " + file.string() + " has unreadable entries (" + dropped +
                     "). They count as missing, the other keys are kept, and " + kept + ".");
    // Writing the file again now would destroy the only record of the dropped entries.
    if (copy.newPath.empty()) return;
    // A failure here is logged but not counted in writeFailures: no save was lost, and the file
    // still holds the entries that were kept.
    if (auto failure = detail::WriteSaveFileAtomically(file, detail::EncodeSaveFile(values))) {
        errors.push_back("Save store: could not write " + file.string() + " again without them (" + *failure + ").");
    }
}

// Fills `values` from the save file; a missing file is an empty store.
void LoadFile(const std::filesystem::path& file, SavedValues& values, Errors& errors) {
    const detail::SaveFileRead read = detail::ReadSaveFile(file);
    if (read.status == detail::SaveFileRead::Status::Missing) return;
    if (read.status == detail::SaveFileRead::Status::Unreadable) {
        SetBadFileAside(file, read.error, errors);
        return;
    }
    std::vector<std::string> unreadableEntries;
    // A returned problem condemns the whole file, while a filled unreadableEntries list costs only
    // those keys.
    if (auto problem = detail::DecodeSaveFile(read.contents, values, unreadableEntries)) {
        SetBadFileAside(file, *problem, errors);
    } else if (!unreadableEntries.empty()) {
        KeepCopyOfDamagedFile(file, read.contents, unreadableEntries, values, errors);
    }
}

// Used for failed writes and failed syncs alike, so both show up in WriteFailures and
// HasUnsavedProgress.
void NoteWriteFailure(StoreState& state, const std::string& failure) {
    state.lastWriteFailed = true;
    ++state.writeFailures;
    state.lastWriteFailure = failure;
}

void WriteFile(const std::string& text, StoreState& state, const std::string& key, Errors& errors) {
    // Cleared before the attempt because the text holds every value: a write that works also
    // brings in what earlier failed saves left out.
    state.lastWriteFailed = false;
    const bool durable = state.policy == SaveStore::SyncPolicy::EverySave;
    if (auto failure = detail::WriteSaveFileAtomically(state.file, text, durable)) {
        NoteWriteFailure(state, *failure);
        errors.push_back("Save store: could not save \"" + key + "\" (" + *failure +
                         "). The value is kept in memory only.");
        return;
    }
    // Reached only when the write worked. A failed write leaves the flag as it was, so an earlier
    // save still waiting for its sync is not forgotten.
    state.unsynced = !durable;
}

// Makes the saves written without fsync durable; called under the lock.
void SyncWrittenSaves(StoreState& state, Errors& errors) {
    if (!state.open || !state.unsynced) return;
    // Cleared before the attempt, so one failure is counted and logged once; the next Flush does
    // nothing unless another save was written in between.
    state.unsynced = false;
    if (auto failure = SyncDataFile(state.file)) {
        NoteWriteFailure(state, *failure);
        errors.push_back("Save store: the saves could not be made durable (" + *failure + ").");
    }
}

// Puts back what `key` held before a refused save.
void Restore(SavedValues& values, const std::string& key, std::optional<SavedValue> previous) {
    if (previous) {
        values.insert_or_assign(key, std::move(*previous));
    } else {
        values.erase(key);
    }
}

// Changes the map first, then encodes all of it and writes the file. Only a result that is too
// large undoes the change; a failed write leaves the new value in memory for the next save to
// carry. While the store is closed, the map changes without any size check.
void Store(const std::string& key, SavedValue value) {
    auto& state = State();
    Errors errors;
    {
        std::lock_guard lock(state.mutex);
        NoteUseWhileClosed(state, errors);
        std::optional<SavedValue> previous;
        // Copied before the insert below overwrites it, since Restore needs it if the save is
        // refused.
        if (const auto it = state.values.find(key); it != state.values.end()) previous = it->second;
        state.values.insert_or_assign(key, std::move(value));
        if (state.open) {
            // Encoding and writing stay under the lock, so saves from several threads reach the
            // file in the order they changed the map. Other callers wait for the disk meanwhile.
            const std::string text = detail::EncodeSaveFile(state.values);
            // A text of exactly kMaxSaveFileBytes is still accepted. A refused save touches
            // neither the file nor the write failure fields.
            if (text.size() > detail::kMaxSaveFileBytes) {
                Restore(state.values, key, std::move(previous));
                errors.push_back("Save store: \"" + key + "\" was not saved: the save file would be larger than " +
                                 std::to_string(detail::kMaxSaveFileBytes) +
                                 " bytes. The key keeps its previous value.");
            } else {
                WriteFile(text, state, key, errors);
            }
        }
    }
    LogErrors(errors);
}

// A copy of the value under `key`, or nullopt when there is none.
std::optional<SavedValue> Find(const std::string& key) {
    auto& state = State();
    Errors errors;
    std::optional<SavedValue> found;
    {
        std::lock_guard lock(state.mutex);
        NoteUseWhileClosed(state, errors);
        const auto it = state.values.find(key);
        // Copied while locked, because another thread may replace or erase the entry as soon as
        // the lock is gone.
        if (it != state.values.end()) found = it->second;
    }
    LogErrors(errors);
    return found;
}

// Matches the stored type exactly and converts nothing: a key saved with SaveInt gives nullopt
// through LoadFloat, although KeyExists is true for it.
template <typename T>
std::optional<T> FindAs(const std::string& key) {
    const std::optional<SavedValue> found = Find(key);
    if (!found) return std::nullopt;
    if (const T* value = std::get_if<T>(&*found)) return *value;
    return std::nullopt;
}

// Syncs what was written without fsync, then makes `change` under the same lock; errors are
// logged once it is released.
template <typename Change>
void SyncThen(Change&& change) {
    // One lock covers both steps, so no save can slip in between the sync and the change.
    auto& state = State();
    Errors errors;
    {
        std::lock_guard lock(state.mutex);
        SyncWrittenSaves(state, errors);
        change(state);
    }
    LogErrors(errors);
}

}  // namespace

int SaveStore::WriteFailures() {
    std::lock_guard lock(State().mutex);
    return State().writeFailures;
}

bool SaveStore::HasUnsavedProgress() {
    std::lock_guard lock(State().mutex);
    return State().lastWriteFailed;
}

// Returned by value, as the string may change after unlocking. A later successful save clears only
// the lastWriteFailed flag; this text stays until Open empties it.
std::string SaveStore::LastWriteFailure() {
    std::lock_guard lock(State().mutex);
    return State().lastWriteFailure;
}

void SaveStore::Open(const std::filesystem::path& folder) {
    auto& state = State();
    Errors errors;
    std::string opened;
    size_t keyCount = 0;
    {
        std::lock_guard lock(state.mutex);
        // Has to run before state.file changes, because the sync works on that path. If it fails,
        // the error is logged, but the failure fields are reset just below.
        SyncWrittenSaves(state, errors);  // what the store open until now wrote
        const std::filesystem::path absolute = AbsoluteFolder(folder);
        state.values.clear();
        state.file = absolute / kSaveFileName;
        state.open = true;
        state.warnedWhileClosed = false;
        state.reportedOutOfRange.clear();
        state.writeFailures = 0;
        state.lastWriteFailed = false;
        state.lastWriteFailure.clear();
        CreateFolder(absolute, errors);
        detail::RemoveLeftoverTemporaries(state.file);
        LoadFile(state.file, state.values, errors);
        // Copied out under the lock, so the log line can be written after it is released.
        opened = state.file.string();
        keyCount = state.values.size();
    }
    LogErrors(errors);
    Log::Info("Save store opened at {0} with {1} keys.", opened, keyCount);
}

void SaveStore::SetSyncPolicy(SyncPolicy policy) {
    // The sync that comes first covers saves written under OnFlush; after a switch to EverySave
    // they would otherwise stay unsynced until the next save or Flush.
    SyncThen([policy](StoreState& state) { state.policy = policy; });
}

void SaveStore::Flush() {
    SyncThen([](StoreState&) {});
}

// Leaves the policy and the write failure fields alone, so a sync that fails during this very call
// still shows in HasUnsavedProgress afterwards.
void SaveStore::Close() {
    SyncThen([](StoreState& state) {
        state.values.clear();
        state.file.clear();
        state.open = false;
        state.warnedWhileClosed = false;
        state.reportedOutOfRange.clear();
    });
}

bool SaveStore::IsOpen() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.open;
}

std::filesystem::path SaveStore::FilePath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.file;
}

void SaveStore::SaveBool(const std::string& key, bool value) { Store(key, SavedValue{value}); }

void SaveStore::SaveInt(const std::string& key, int32_t value) { Store(key, SavedValue{value}); }

void SaveStore::SaveFloat(const std::string& key, float value) { Store(key, SavedValue{value}); }

void SaveStore::SaveRecords(const std::string& key, const nlohmann::json& records) {
    // Both checks come before Store, so a refused list never enters the map and the key is left
    // untouched.
    if (!records.is_array()) {
        Log::Error(
            "Save store: \"{0}\" was not saved: a list of records must be a JSON array, "
            "not {1}.",
            key, records.type_name());
        return;
    }
    if (!detail::RecordsFitSaveNesting(records)) {
        Log::Error("Save store: \"{0}\" was not saved: the records are nested more than {1} levels deep.", key,
                   detail::kMaxSaveNesting);
        return;
    }
    // The alternative is named outright because nlohmann::json converts implicitly to many types,
    // which could make the variant's own choice ambiguous.
    Store(key, SavedValue{std::in_place_type<nlohmann::json>, records});
}

bool SaveStore::KeyExists(const std::string& key) {
    auto& state = State();
    Errors errors;
    bool exists = false;
    {
        std::lock_guard lock(state.mutex);
        NoteUseWhileClosed(state, errors);
        // Looks in the map directly instead of calling Find, so a long record list is not copied
        // just to learn that it exists.
        exists = state.values.contains(key);
    }
    LogErrors(errors);
    return exists;
}

std::optional<bool> SaveStore::LoadBool(const std::string& key) { return FindAs<bool>(key); }

std::optional<int32_t> SaveStore::LoadInt(const std::string& key) { return FindAs<int32_t>(key); }

std::optional<float> SaveStore::LoadFloat(const std::string& key) { return FindAs<float>(key); }

std::optional<nlohmann::json> SaveStore::LoadRecords(const std::string& key) { return FindAs<nlohmann::json>(key); }

int SaveStore::LoadInt(const std::string& key, int defaultValue) { return LoadInt(key).value_or(defaultValue); }

// Both bounds are inclusive and defaultValue itself is not checked. With a default of 1 and a
// range of 0 to 3, a stored 3 is returned as it is, while a stored 7 gives 1 and is logged the
// first time.
int SaveStore::LoadIntInRange(const std::string& key, int defaultValue, int lowest, int highest) {
    const std::optional<int32_t> saved = LoadInt(key);
    if (!saved) return defaultValue;
    if (*saved >= lowest && *saved <= highest) return *saved;
    auto& state = State();
    bool firstReport = false;
    {
        std::lock_guard lock(state.mutex);
        // insert reports true only for a key not yet in the set. The range is not part of the
        // entry, so the same key read with other bounds is not reported again.
        firstReport = state.reportedOutOfRange.insert(key).second;
    }
    if (firstReport) {
        Log::Error("Save store: \"{0}\" holds {1}, outside {2}..{3}; it counts as missing and {4} is used.", key,
                   *saved, lowest, highest, defaultValue);
    }
    return defaultValue;
}

}  // namespace engine
