#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

// The one reader of the small JSON objects that the SDK stand-ins keep beside the save
// (their state, dropped messages): the file is read through ReadDataFile's refusals, its
// nesting is bounded before it is parsed, and fields are read by type without ever throwing,
// so a hostile or damaged file costs a logged error and the reader's defaults, never the run.
namespace engine {

// How a state file may be read; small on purpose, since the stand-ins' files are tiny.
struct StateFileLimits {
    size_t maxBytes = size_t{64} * 1024;
    int maxNesting = 8;
};

// What reading a state file found.
struct StateFileRead {  // NOLINT(bugprone-exception-escape): moving JSON is noexcept
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    nlohmann::json object;  // a JSON object when status is Read
    std::string error;      // names the file and what is wrong when status is Unreadable
};

// Reads `file` (a symbolic link in its place is not followed). Missing when there is no
// such file; Unreadable when it is no regular file, too large, nested too deep, not JSON or
// not a JSON object.
StateFileRead ReadStateFile(const std::filesystem::path& file, const StateFileLimits& limits);

// The same for the entry `name` of an open folder; `shownAs` names it in errors.
StateFileRead ReadStateFileAt(int folderFd, const std::string& name, const std::filesystem::path& shownAs,
                              const StateFileLimits& limits);

// Parses `text` read from `origin` under the nesting limit: Read with the object, or
// Unreadable.
StateFileRead ParseStateText(std::string_view text, const std::filesystem::path& origin, int maxNesting);

// Reads the optional field `key` of `object` into `value` when it has that type. Returns ""
// when the field is absent (value untouched) or read, otherwise what is wrong with it
// ("\"answered\" is not true or false"); value is then untouched.
std::string ReadOptionalField(const nlohmann::json& object, const char* key, bool& value);
std::string ReadOptionalField(const nlohmann::json& object, const char* key, std::string& value);

}  // namespace engine
