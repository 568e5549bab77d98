#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The game's saved progress: one flat namespace of string keys, each holding a bool, a
// 32-bit int, a 32-bit float or a list of records, kept in one JSON file
// ("save.json") in a folder. Every Save is on disk when it returns; the game never
// flushes. Failures are logged as errors and never thrown. Safe to call from any thread.
// A simulation, which saves thousands of times and can replay whatever a crash loses,
// may choose SyncPolicy::OnFlush: each save still replaces the file whole, but the disk is
// made to keep it only at Flush (once a run) and Close.
//
// Before Open (or after Close) the store is empty and lives in memory only; the first
// such call logs an error. Open starts again from the file, so values saved before it
// are dropped.
class SaveStore {
public:
    SaveStore() = delete;

    enum class SyncPolicy {
        EverySave,  // every Save fsyncs the file and its folder before it returns (the game)
        OnFlush,    // saves are written without fsync; Flush and Close sync them
    };
    // The policy for this process, kept across Open and Close; EverySave until set.
    static void SetSyncPolicy(SyncPolicy policy);
    // Under OnFlush, makes the saves written since the last sync durable; a failure counts
    // as a save that did not reach the disk (see HasUnsavedProgress). Nothing to do otherwise.
    static void Flush();

    // Creates `folder` if needed, removes the temporary files an interrupted save left and
    // loads its save file; a missing file is an empty store. A file that cannot be read or
    // parsed (not a regular file, larger than a few MiB, nested too deeply) is renamed
    // "save.json.corrupt-YYYYMMDD-HHMMSS" (never over an earlier one), the store starts
    // empty and an error names the new path. A file whose entries are readable but for
    // some (a wrong or unknown type, a value out of range) keeps the rest: the unreadable
    // keys count as missing, a copy of the file is kept under such a name, and an error
    // names the keys and the copy. An open store is closed first.
    static void Open(const std::filesystem::path& folder);
    // Syncs what is not yet (as Flush), then forgets every value in memory (the file
    // stays); later calls act as before Open.
    static void Close();
    // True between Open and Close.
    static bool IsOpen();
    // Absolute path of the save file while open; empty when closed.
    static std::filesystem::path FilePath();
    // Saves since the last Open that did not reach the disk, and why the last one failed.
    static int WriteFailures();
    static std::string LastWriteFailure();
    // True when the last save since Open did not reach the disk, so the file lacks progress
    // held in memory (every save rewrites the whole file, so a later one that works makes it
    // false again). Close keeps the answer until the next Open.
    static bool HasUnsavedProgress();

    // Each Save replaces any previous value of `key`, whatever its type, and rewrites the
    // file before returning. If writing fails (disk full, folder gone) an error is logged
    // and the new value stays in memory; the next successful save writes it too. A save
    // that would make the file larger than the store reads back is refused with an error
    // and the key keeps its previous value.
    static void SaveBool(const std::string& key, bool value);
    static void SaveInt(const std::string& key, int32_t value);
    // NaN and infinities are kept as such; every finite float reads back bit for bit.
    static void SaveFloat(const std::string& key, float value);
    // `records` must be a JSON array (the game converts its record types) nested no deeper
    // than a save file may be; anything else is refused with an error and the key keeps
    // its previous value.
    static void SaveRecords(const std::string& key, const nlohmann::json& records);

    // True once any value has been saved under `key`.
    static bool KeyExists(const std::string& key);

    // The value saved under `key`; nullopt when the key is missing or holds another type.
    static std::optional<bool> LoadBool(const std::string& key);
    static std::optional<int32_t> LoadInt(const std::string& key);
    static std::optional<float> LoadFloat(const std::string& key);
    // A JSON array, in the order it was saved.
    static std::optional<nlohmann::json> LoadRecords(const std::string& key);

    // The int saved under `key`, or `defaultValue` when it is missing or of another type.
    static int LoadInt(const std::string& key, int defaultValue);
    // The int saved under `key` when it lies in [lowest, highest]; otherwise `defaultValue`,
    // as for a missing key. An out-of-range value is logged as an error once per key until
    // the store is opened again; the stored value is left as it is.
    static int LoadIntInRange(const std::string& key, int defaultValue, int lowest, int highest);
};

}  // namespace engine
