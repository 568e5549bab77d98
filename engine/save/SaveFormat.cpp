/*
 * Converts the store's typed values to save-file text and back. Encoding wraps each value in an
 * object naming its type; decoding checks nesting, then parses, then checks the document's layout,
 * then each entry on its own. A fault in the first three steps refuses the whole text, while a
 * fault in an entry only adds a message and skips that key. The type names written by EncodeValue
 * must match those tested in DecodeValue, or saved values would not load again.
 */
#include "engine/save/SaveFormat.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace engine::detail {
namespace {

using nlohmann::json;

// DecodeDocument refuses any other number, so raising this makes existing files unreadable unless
// decoding also learns to accept the old one.
constexpr int kFormatVersion = 1;
// {"values": {"key": {"value": RECORDS}}}: the levels around a stored list of records.
constexpr int kLevelsAroundRecords = 3;

constexpr const char* kNaNText = "NaN";
constexpr const char* kInfinityText = "Infinity";
constexpr const char* kNegativeInfinityText = "-Infinity";

// JSON has no NaN or infinity (nlohmann would write null), so those travel as strings.
json EncodeFloat(float value) {
    if (std::isnan(value)) return kNaNText;
    if (std::isinf(value)) return value > 0.0f ? kInfinityText : kNegativeInfinityText;
    // Widening to double is exact and nlohmann writes the shortest text that reads back as
    // the same double, so the float comes back bit for bit.
    return static_cast<double>(value);
}

// The inner pairs each start with a string, which makes nlohmann build an object instead of an
// array.
json Tagged(const char* type, json value) { return json{{"type", type}, {"value", std::move(value)}}; }

// The last line takes whatever is left to be records. A new alternative in SavedValue needs its
// own branch above it, or std::get throws.
json EncodeValue(const SavedValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return Tagged("bool", *b);
    if (const int32_t* i = std::get_if<int32_t>(&value)) return Tagged("int", *i);
    if (const float* f = std::get_if<float>(&value)) return Tagged("float", EncodeFloat(*f));
    return Tagged("records", std::get<json>(value));
}

// Indent -1 keeps the output on one line, and false leaves non-ASCII text unescaped. The replace
// handler matters because the default one throws on invalid UTF-8.
std::string Compact(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<int32_t> DecodeInt(const json& value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // Unsigned comes first because is_number_integer is also true for unsigned numbers. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(highest)) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i < lowest || i > highest) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    // Numbers written with a fraction or exponent end here too: 7 is accepted, 7.0 is not.
    return std::nullopt;
}

std::optional<float> DecodeFloat(const json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        // The range is checked before narrowing, since converting an out-of-range double to float
        // is undefined. 1e39 is refused, as the largest float is about 3.4e38. The negated form
        // would refuse NaN as well.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            return std::nullopt;
        }
        return static_cast<float>(d);
    }
    if (value == kNaNText) return std::numeric_limits<float>::quiet_NaN();
    if (value == kInfinityText) return std::numeric_limits<float>::infinity();
    if (value == kNegativeInfinityText) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// The JSON kind must match the type name, without conversion: 1 is no "bool". The one leniency is
// that "float" also takes whole numbers. For records only the outer array is checked, not its
// elements.
std::optional<SavedValue> DecodeValue(const std::string& type, const json& value) {
    if (type == "bool") {
        if (!value.is_boolean()) return std::nullopt;
        return SavedValue{value.get<bool>()};
    }
    if (type == "int") {
        if (auto i = DecodeInt(value)) return SavedValue{*i};
        return std::nullopt;
    }
    if (type == "float") {
        if (auto f = DecodeFloat(value)) return SavedValue{*f};
        return std::nullopt;
    }
    if (type == "records") {
        if (!value.is_array()) return std::nullopt;
        return SavedValue{value};
    }
    return std::nullopt;
}

// Returns a description of the fault, or nullopt once the value is stored. Nothing is added to the
// values until every check has passed.
std::optional<std::string> DecodeEntry(const std::string& key, const json& entry, SavedValues& values) {
    const std::string where = "the entry \"" + key + "\"";
    if (!entry.is_object()) return where + " is not an object";
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || !type->is_string()) return where + " has no type name";
    if (value == entry.end()) return where + " has no value";
    auto decoded = DecodeValue(type->get<std::string>(), *value);
    if (!decoded) {
        return where + " does not hold a valid value of type \"" + type->get<std::string>() + "\"";
    }
    // A parsed object holds each key once and the map starts out cleared, so emplace does not meet
    // an existing key.
    values.emplace(key, std::move(*decoded));
    return std::nullopt;
}

std::optional<std::string> DecodeDocument(const json& document, SavedValues& values,
                                          std::vector<std::string>& unreadableEntries) {
    if (!document.is_object()) return "the top level is not an object";
    const auto format = document.find("format");
    // nlohmann compares numbers by value, so 1.0 passes as well, while the string "1" does not.
    if (format == document.end() || *format != kFormatVersion) {
        return "the format is missing or not " + std::to_string(kFormatVersion);
    }
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) return "\"values\" is not an object";
    for (const auto& [key, entry] : entries->items()) {
        if (auto failure = DecodeEntry(key, entry, values)) unreadableEntries.push_back(*failure);
    }
    return std::nullopt;
}

}  // namespace

std::string EncodeSaveFile(const SavedValues& values) {
    // Written by hand around nlohmann's output to get one line per key: easy to read and
    // to compare between two saves.
    std::string text = "{\"format\": " + std::to_string(kFormatVersion) + ", \"values\": {";
    // The separator goes before each entry and becomes a comma only after the first, so there is
    // no trailing comma and an empty store still gives valid JSON.
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        text += separator;
        // Dumping the key as a JSON string adds the quotes and escapes any quotes or control
        // characters in it.
        text += Compact(json(key));
        text += ": ";
        text += Compact(EncodeValue(value));
        separator = ",\n";
    }
    text += "\n}}\n";
    return text;
}

std::optional<std::string> DecodeSaveFile(std::string_view text, SavedValues& values,
                                          std::vector<std::string>& unreadableEntries) {
    values.clear();
    unreadableEntries.clear();
    // Depth is measured on the raw text, before a tree is built from it.
    if (auto tooDeep = CheckJsonNesting(text, kMaxSaveNesting)) return *tooDeep;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    auto failure = DecodeDocument(document, values, unreadableEntries);
    if (failure) {
        // DecodeDocument currently fails only before it fills either container; clearing here
        // keeps the promise of empty results if that order changes.
        values.clear();
        unreadableEntries.clear();
    }
    return failure;
}

// The records array itself counts as level 4, after the three levels around it. With a limit of 32
// it may therefore hold 28 further levels of nesting; one more would sit at 33 and give false.
bool RecordsFitSaveNesting(const nlohmann::json& records) {
    // Depth-first over an explicit stack of (value, its depth).
    std::vector<std::pair<const json*, int>> pending{{&records, kLevelsAroundRecords + 1}};
    while (!pending.empty()) {
        // Copied, not bound by reference, because pop_back destroys the element.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        // Plain values add no level, so they are skipped before the depth test; an empty array or
        // object still counts.
        if (!value->is_structured()) continue;
        if (depth > kMaxSaveNesting) return false;
        for (const json& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace engine::detail
