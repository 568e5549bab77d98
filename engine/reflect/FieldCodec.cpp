/*
 * Turns JSON values into field values and back. Each Load checks the value's shape before
 * converting it and reports a mismatch through LoadContext::Fail, which throws, so the code after
 * a failed check does not run. The detail helpers carry the shared work: number arrays for
 * vectors, rotations and colours, list access for the vector templates, and records walked field
 * by field through their TypeInfo. Show writes the form that the matching Load accepts.
 */
#include "engine/reflect/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace detail {

// The comparison is made as a double, before any narrowing: 3e38 passes, while 1e39 is refused
// instead of becoming infinity.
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
    // Works out why the read failed. For three numbers, [1e39, 0, 0] has the right shape and gets
    // the range message, while [1, 2] or [1, "a", 0] gets `expected`.
    const bool numbers = value.is_array() && value.size() == count &&
                         std::all_of(value.begin(), value.end(), [](const nlohmann::json& n) { return n.is_number(); });
    c.Fail(name, numbers ? "number out of the range of a float" : expected);
}

int ReadOptionNumber(const nlohmann::json& value, LoadContext& c, const std::string& name) {
    if (!value.is_number_integer()) c.Fail(name, "expected the option's number");
    return value.get<int>();
}

std::optional<std::string> ReadReferencePath(const nlohmann::json& value, LoadContext& c, const std::string& name) {
    // The string is tested for emptiness here so that "" counts as no reference rather than as a
    // path to resolve.
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return std::nullopt;
    if (!value.is_string()) c.Fail(name, "expected a reference path");
    return value.get<std::string>();
}

size_t ListSize(const nlohmann::json& value, LoadContext& c, const std::string& name) {
    if (!value.is_array()) c.Fail(name, "expected a list");
    return value.size();
}

const nlohmann::json& ListItem(const nlohmann::json& list, size_t index) { return list[index]; }

void ShowList(nlohmann::json& out, size_t count, const std::function<void(size_t, nlohmann::json&)>& showItem) {
    // Set to an array first, so that an empty list is shown as [] and not as null.
    out = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) {
        nlohmann::json item;
        showItem(i, item);
        out.push_back(std::move(item));
    }
}

// The returned function owns `write`, so it can outlive the caller's copy.
std::function<nlohmann::json(const void*)> ShownBy(std::function<void(const void*, nlohmann::json&)> write) {
    return [write = std::move(write)](const void* instance) {
        nlohmann::json out;
        write(instance, out);
        return out;
    };
}

// Goes through all of the type's fields, runtimeOnly ones included, so the result can hold keys
// that LoadRecordFields refuses.
void ShowRecordFields(const TypeInfo& type, const void* instance, nlohmann::json& out) {
    out = nlohmann::json::object();
    for (const auto& field : type.fields) out[field.name] = field.show(instance);
}

// Driven by the keys in the JSON: a field that is not mentioned keeps the value it already has, so
// defaults survive. Fields loaded before a failing key stay written.
void LoadRecordFields(const TypeInfo& type, void* instance, const nlohmann::json& value, LoadContext& context,
                      const std::string& name) {
    if (!value.is_object()) context.Fail(name, "expected an object of fields");
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        // A runtimeOnly field is reported just like a misspelt one. The message carries the full
        // path, so key "speed" in a record named "items[2]" gives "items[2].speed".
        if (!field || field->runtimeOnly) context.Fail(name + "." + key, "unknown field");
        field->load(instance, fieldValue, context);
    }
}

}  // namespace detail

void FieldCodec<bool>::Load(bool& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    if (!v.is_boolean()) c.Fail(name, "expected true or false");
    field = v.get<bool>();
}

void FieldCodec<bool>::Show(const bool& field, nlohmann::json& out) { out = field; }

void FieldCodec<int>::Load(int& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    if (!v.is_number_integer()) c.Fail(name, "expected a whole number");
    // Read wide first so the range can be tested before narrowing: 2147483648 fits a long long and
    // is refused here, instead of wrapping to a negative int.
    const auto wide = v.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) c.Fail(name, "number out of the 32-bit range");
    field = static_cast<int>(wide);
}

void FieldCodec<int>::Show(const int& field, nlohmann::json& out) { out = field; }

void FieldCodec<float>::Load(float& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    // Tested apart from the range check, because IsFloatNumber returns false for both faults and
    // could not tell which message fits.
    if (!v.is_number()) c.Fail(name, "expected a number");
    if (!detail::IsFloatNumber(v)) c.Fail(name, "number out of the range of a float");
    field = v.get<float>();
}

void FieldCodec<float>::Show(const float& field, nlohmann::json& out) { out = field; }

void FieldCodec<std::string>::Load(std::string& field, const nlohmann::json& v, LoadContext& c,
                                   const std::string& name) {
    if (!v.is_string()) c.Fail(name, "expected a string");
    field = v.get<std::string>();
}

void FieldCodec<std::string>::Show(const std::string& field, nlohmann::json& out) { out = field; }

void FieldCodec<Vector2>::Load(Vector2& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    // Left uninitialised because ReadNumbersOrFail either fills it all or throws.
    float n[2];
    detail::ReadNumbersOrFail(v, n, 2, c, name, "expected [x, y]");
    field = {n[0], n[1]};
}

// The JSON library makes a braced list an object only when each element is a pair starting with a
// string, so plain numbers become an array.
void FieldCodec<Vector2>::Show(const Vector2& f, nlohmann::json& out) { out = {f.x, f.y}; }

void FieldCodec<Vector3>::Load(Vector3& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    float n[3];
    detail::ReadNumbersOrFail(v, n, 3, c, name, "expected [x, y, z]");
    field = {n[0], n[1], n[2]};
}

void FieldCodec<Vector3>::Show(const Vector3& f, nlohmann::json& out) { out = {f.x, f.y, f.z}; }

void FieldCodec<Quaternion>::Load(Quaternion& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    float n[3];
    detail::ReadNumbersOrFail(v, n, 3, c, name, "expected Euler angles [x, y, z] in degrees");
    field = Quaternion::Euler(n[0], n[1], n[2]);
}

void FieldCodec<Quaternion>::Show(const Quaternion& f, nlohmann::json& out) {
    // Several sets of Euler angles can describe one rotation, so the angles shown may differ from
    // those in the content.
    const Vector3 e = f.EulerAngles();
    out = {e.x, e.y, e.z};
}

void FieldCodec<Color>::Show(const Color& f, nlohmann::json& out) { out = {f.r, f.g, f.b, f.a}; }

// Strings go to the hex parser and everything else to the array forms. Three channels get an alpha
// of 1, so [1, 0, 0] loads as opaque red. The field is assigned only once the value has been read
// whole.
void FieldCodec<Color>::Load(Color& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
    if (v.is_string()) {
        const std::optional<Color> parsed = Color::FromHex(v.get<std::string>());
        if (!parsed) c.Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        field = *parsed;
        return;
    }
    float n[4] = {1, 1, 1, 1};
    if (v.is_array() && v.size() == 3 && detail::ReadNumbers(v, n, 3)) {
        field = {n[0], n[1], n[2], 1.0f};
    } else if (detail::ReadNumbers(v, n, 4)) {
        // ReadNumbers checks for an array of exactly four itself, so objects, single numbers and
        // other lengths end in the failure below.
        field = {n[0], n[1], n[2], n[3]};
    } else {
        c.Fail(name, "expected a colour [r, g, b] or [r, g, b, a] with channels 0..1");
    }
}

}  // namespace engine
