/*
 * Reads a small JSON object from disk and reports the outcome as a status. Both file readers fetch
 * the contents through the data file functions, pass the result to FromDataFile and, if there is
 * text, end in ParseStateText, which checks nesting, syntax and type in that order. Callers can
 * then take single fields with ReadOptionalField, which reports a wrong type as text.
 */
#include "engine/core/StateFile.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace engine {
namespace {

StateFileRead Unreadable(std::string error) {
    StateFileRead result;
    result.status = StateFileRead::Status::Unreadable;
    result.error = std::move(error);
    return result;
}

StateFileRead FromDataFile(const DataFileRead& read, const std::filesystem::path& file, int maxNesting) {
    // A default result already has the status Missing and an empty error, so an absent file is not
    // reported as a failure.
    if (read.status == DataFileRead::Status::Missing) return StateFileRead{};
    if (read.status == DataFileRead::Status::Unreadable) return Unreadable(read.error);
    return ParseStateText(read.contents, file, maxNesting);
}

}  // namespace

StateFileRead ReadStateFile(const std::filesystem::path& file, const StateFileLimits& limits) {
    return FromDataFile(ReadDataFile(file, DataFileLimits{limits.maxBytes, false}), file, limits.maxNesting);
}

StateFileRead ReadStateFileAt(int folderFd, const std::string& name, const std::filesystem::path& shownAs,
                              const StateFileLimits& limits) {
    const DataFileRead read = ReadDataFileAt(folderFd, name, shownAs, DataFileLimits{limits.maxBytes, false});
    return FromDataFile(read, shownAs, limits.maxNesting);
}

StateFileRead ParseStateText(std::string_view text, const std::filesystem::path& origin, int maxNesting) {
    // Bounded before parsing, so neither the parser nor anything walking its tree recurses
    // without limit on a hostile file.
    if (auto tooDeep = CheckJsonNesting(text, maxNesting)) return Unreadable(origin.string() + " is " + *tooDeep);
    StateFileRead result;
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // catches. Comments in the text count as syntax errors here.
    result.object = nlohmann::json::parse(text, nullptr, false);
    if (result.object.is_discarded()) return Unreadable(origin.string() + " is not valid JSON");
    if (!result.object.is_object()) return Unreadable(origin.string() + " is not a JSON object");
    result.status = StateFileRead::Status::Read;
    return result;
}

std::string ReadOptionalField(const nlohmann::json& object, const char* key, bool& value) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    // A key that is present but null is reported too; only a missing key counts as absent.
    // Checking the type first keeps get from throwing.
    if (!found->is_boolean()) return std::string("\"") + key + "\" is not true or false";
    value = found->get<bool>();
    return {};
}

std::string ReadOptionalField(const nlohmann::json& object, const char* key, std::string& value) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_string()) return std::string("\"") + key + "\" is not a text";
    value = found->get<std::string>();
    return {};
}

}  // namespace engine
