#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The save file's text form: every key with its type, so a value read back is the value
// saved, type included.
//   {"format": 1, "values": {"coin": {"type": "int", "value": 7}, ...}}
// Types: "bool", "int" (32-bit signed), "float" (32-bit; non-finite values as the strings
// "NaN", "Infinity", "-Infinity"), "records" (a JSON array).
namespace engine::detail {

// The deepest nesting a save file may have. The store itself writes four levels plus the
// game's records (a list of records holding lists of flags: three more); a file nested
// past this is damage, refused before it is parsed.
constexpr int kMaxSaveNesting = 32;

// One stored value; nlohmann::json holds a list of records and is always an array.
using SavedValue = std::variant<bool, int32_t, float, nlohmann::json>;
using SavedValues = std::map<std::string, SavedValue>;

// The whole store as the text of the save file. Never throws: invalid UTF-8 in keys or
// records is replaced by U+FFFD.
std::string EncodeSaveFile(const SavedValues& values);

// Reads the text of a save file into `values` (cleared first). Returns nullopt when the
// text is a save file, otherwise what is wrong with it (not JSON, nested past
// kMaxSaveNesting, not the layout above); `values` is then empty. An entry
// that cannot be read (a wrong or unknown type, a value out of range) is left out of
// `values` and described in `unreadableEntries`, so one damaged key costs only itself.
std::optional<std::string> DecodeSaveFile(std::string_view text, SavedValues& values,
                                          std::vector<std::string>& unreadableEntries);

// True when `records` nests no deeper than a save file allows once it is stored in one.
// Walks the value without recursion.
bool RecordsFitSaveNesting(const nlohmann::json& records);

}  // namespace engine::detail
