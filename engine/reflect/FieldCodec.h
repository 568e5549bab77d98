#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ObjectPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// How each kind of field value is read from content, copied into a template copy and
// shown. One specialisation per value kind; records (plain structs with a static
// Reflect) and vectors of any supported kind compose from these.
namespace engine {

template <typename T>
class TypeBuilder;

template <typename T>
struct FieldCodec;

namespace detail {

template <typename T>
concept Record = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T>& b) { T::Reflect(b); };

// True when `value` is a number a float holds: JSON allows numbers far past a float's range,
// which would turn into infinity.
bool IsFloatNumber(const nlohmann::json& value);
// Reads an array of exactly `count` numbers a float holds into `out`; false otherwise.
bool ReadNumbers(const nlohmann::json& value, float* out, size_t count);
// Reads like ReadNumbers, or fails naming the field: with `expected` for a value of the wrong
// shape, and with the float's range for a number past it.
void ReadNumbersOrFail(const nlohmann::json& value, float* out, size_t count, LoadContext& c, const std::string& name,
                       const char* expected);

template <typename T>
struct PlainCodec {
    static void Copy(const T& source, T& target, const CopyContext&) { target = source; }
};

}  // namespace detail

template <>
struct FieldCodec<bool> : detail::PlainCodec<bool> {
    static void Load(bool& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_boolean()) c.Fail(name, "expected true or false");
        field = v.get<bool>();
    }
    static nlohmann::json Show(const bool& field) { return field; }
};

template <>
struct FieldCodec<int> : detail::PlainCodec<int> {
    static void Load(int& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_number_integer()) c.Fail(name, "expected a whole number");
        const auto wide = v.get<long long>();
        if (wide < INT32_MIN || wide > INT32_MAX) c.Fail(name, "number out of the 32-bit range");
        field = static_cast<int>(wide);
    }
    static nlohmann::json Show(const int& field) { return field; }
};

template <>
struct FieldCodec<float> : detail::PlainCodec<float> {
    static void Load(float& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_number()) c.Fail(name, "expected a number");
        if (!detail::IsFloatNumber(v)) c.Fail(name, "number out of the range of a float");
        field = v.get<float>();
    }
    static nlohmann::json Show(const float& field) { return field; }
};

template <>
struct FieldCodec<std::string> : detail::PlainCodec<std::string> {
    static void Load(std::string& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_string()) c.Fail(name, "expected a string");
        field = v.get<std::string>();
    }
    static nlohmann::json Show(const std::string& field) { return field; }
};

template <>
struct FieldCodec<Vector2> : detail::PlainCodec<Vector2> {
    static void Load(Vector2& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        float n[2];
        detail::ReadNumbersOrFail(v, n, 2, c, name, "expected [x, y]");
        field = {n[0], n[1]};
    }
    static nlohmann::json Show(const Vector2& f) { return {f.x, f.y}; }
};

template <>
struct FieldCodec<Vector3> : detail::PlainCodec<Vector3> {
    static void Load(Vector3& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        float n[3];
        detail::ReadNumbersOrFail(v, n, 3, c, name, "expected [x, y, z]");
        field = {n[0], n[1], n[2]};
    }
    static nlohmann::json Show(const Vector3& f) { return {f.x, f.y, f.z}; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : detail::PlainCodec<Quaternion> {
    static void Load(Quaternion& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        float n[3];
        detail::ReadNumbersOrFail(v, n, 3, c, name, "expected Euler angles [x, y, z] in degrees");
        field = Quaternion::Euler(n[0], n[1], n[2]);
    }
    static nlohmann::json Show(const Quaternion& f) {
        const Vector3 e = f.EulerAngles();
        return {e.x, e.y, e.z};
    }
};

// Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : detail::PlainCodec<Color> {
    static void Load(Color& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static nlohmann::json Show(const Color& f) { return {f.r, f.g, f.b, f.a}; }
};

template <typename T>
    requires std::is_enum_v<T>
struct FieldCodec<T> : detail::PlainCodec<T> {
    static void Load(T& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_number_integer()) c.Fail(name, "expected the option's number");
        field = static_cast<T>(v.get<int>());
    }
    static nlohmann::json Show(const T& f) { return static_cast<int>(f); }
};

namespace detail {

// The object of a resolved reference viewed as a T: a game object stands for its
// transform or its component of type T, and a component for its game object.
template <typename T>
T* ViewAs(Object* object) {
    if (!object) return nullptr;
    if (auto* typed = dynamic_cast<T*>(object)) return typed;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject->GetComponent<T>();
        if (auto* component = dynamic_cast<Component*>(object)) return component->GetGameObject().GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) return &component->GetGameObject();
    }
    return nullptr;
}

}  // namespace detail

// References are paths resolved after the whole file is read; null or "" leaves them unset.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            field = nullptr;
            return;
        }
        if (!v.is_string()) c.Fail(name, "expected a reference path");
        Ref<T>* slot = &field;
        c.DeferReference(name, v.get<std::string>(), [slot](Object* object) -> std::string {
            T* typed = detail::ViewAs<T>(object);
            if (!typed) return "refers to an object that is not of the expected type";
            *slot = Ref<T>(typed);
            return {};
        });
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, const CopyContext& c) {
        target = Ref<T>(detail::ViewAs<T>(c.Remap(source.Get())));
    }
    static nlohmann::json Show(const Ref<T>& f) { return DescribeObject(f.Get()); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        if (!v.is_array()) c.Fail(name, "expected a list");
        field.clear();
        field.resize(v.size());  // sized once: deferred references keep pointers to elements
        for (size_t i = 0; i < v.size(); ++i) {
            FieldCodec<T>::Load(field[i], v[i], c, name + "[" + std::to_string(i) + "]");
        }
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CopyContext& c) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) FieldCodec<T>::Copy(source[i], target[i], c);
    }
    static nlohmann::json Show(const std::vector<T>& f) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : f) out.push_back(FieldCodec<T>::Show(item));
        return out;
    }
};

}  // namespace engine
