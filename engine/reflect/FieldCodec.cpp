/*
 * Converts JSON values into floats, records and colours, reporting bad input through LoadContext
 * with the field's name. The readers return false so that callers can try another form first,
 * while the loaders call Fail and rely on it not returning, since the code after it uses the value
 * just checked.
 */
#include "engine/reflect/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace detail {

// 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it gives false.
bool IsFloatNumber(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    // Whole numbers of JSON (64 bits at most) all lie within a float's range.
    return !value.is_number_float() || std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// On false, `out` may already hold the numbers before the bad one, so callers must not use it
// then.
bool ReadNumbers(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!IsFloatNumber(value[i])) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

void ReadNumbersOrFail(const nlohmann::json& value, float* out, size_t count, LoadContext& c, const std::string& name,
                       const char* expected) {
    if (ReadNumbers(value, out, count)) return;
    // Works out why the read failed: with the right length and nothing but numbers, only the range
    // is left as the cause.
    const bool numbers = value.is_array() && value.size() == count &&
                         std::ranges::all_of(value, [](const nlohmann::json& n) { return n.is_number(); });
    c.Fail(name, numbers ? "number out of the range of a float" : expected);
}

void LoadRecordFields(const TypeInfo& type, void* instance, const nlohmann::json& value, LoadContext& context,
                      const std::string& name) {
    if (!value.is_object()) context.Fail(name, "expected an object of fields");
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        // Runtime-only fields are rejected just like misspelt ones. Fields absent from the JSON
        // are never visited and keep the instance's values.
        if (!field || field->runtimeOnly) context.Fail(name + "." + key, "unknown field");
        field->load(instance, fieldValue, context);
    }
}

}  // namespace detail

void FieldCodec<Color>::Load(Color& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    if (v.is_string()) {
        const std::optional<Color> parsed = Color::FromHex(v.get<std::string>());
        if (!parsed) c.Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        field = *parsed;
        return;
    }
    float n[4] = {1, 1, 1, 1};
    // A three-element array that fails here also fails the four-element read on its length, so it
    // ends in the error below.
    if (v.is_array() && v.size() == 3 && detail::ReadNumbers(v, n, 3)) {
        field = {n[0], n[1], n[2], 1.0f};
    } else if (detail::ReadNumbers(v, n, 4)) {
        field = {n[0], n[1], n[2], n[3]};
    } else {
        c.Fail(name, "expected a colour [r, g, b] or [r, g, b, a] with channels 0..1");
    }
}

}  // namespace engine
