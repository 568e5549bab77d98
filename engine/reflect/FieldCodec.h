#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
concept Record = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T> & b) {
    T::Reflect(b);
};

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

// The value kinds below are read and shown in FieldCodec.cpp: only it needs the whole JSON
// library, and every reflected type's Reflect stays light. Show writes the field's JSON form
// into `out`.
template <>
struct FieldCodec<bool> : detail::PlainCodec<bool> {
    static void Load(bool& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const bool& field, nlohmann::json& out);
};

template <>
struct FieldCodec<int> : detail::PlainCodec<int> {
    static void Load(int& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const int& field, nlohmann::json& out);
};

template <>
struct FieldCodec<float> : detail::PlainCodec<float> {
    static void Load(float& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const float& field, nlohmann::json& out);
};

template <>
struct FieldCodec<std::string> : detail::PlainCodec<std::string> {
    static void Load(std::string& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const std::string& field, nlohmann::json& out);
};

template <>
struct FieldCodec<Vector2> : detail::PlainCodec<Vector2> {
    static void Load(Vector2& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const Vector2& f, nlohmann::json& out);
};

template <>
struct FieldCodec<Vector3> : detail::PlainCodec<Vector3> {
    static void Load(Vector3& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const Vector3& f, nlohmann::json& out);
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : detail::PlainCodec<Quaternion> {
    static void Load(Quaternion& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const Quaternion& f, nlohmann::json& out);
};

// Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : detail::PlainCodec<Color> {
    static void Load(Color& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Show(const Color& f, nlohmann::json& out);
};

namespace detail {

// The number of an enum's option, or fails naming the field.
int ReadOptionNumber(const nlohmann::json& value, LoadContext& c, const std::string& name);
// The path of a reference; nullopt for null or "", which leave it unset. Fails naming the
// field on anything but a string.
std::optional<std::string> ReadReferencePath(const nlohmann::json& value, LoadContext& c, const std::string& name);
// The length of a list, or fails naming the field when `value` is not one.
size_t ListSize(const nlohmann::json& value, LoadContext& c, const std::string& name);
const nlohmann::json& ListItem(const nlohmann::json& list, size_t index);
// Makes `out` a list of `count` items, each shown by `showItem`.
void ShowList(nlohmann::json& out, size_t count, const std::function<void(size_t, nlohmann::json&)>& showItem);
// A field's show function from one that writes the field's JSON form into `out`: the type's
// Reflect then needs no more of the JSON library than its declarations.
std::function<nlohmann::json(const void*)> ShownBy(std::function<void(const void*, nlohmann::json&)> write);

}  // namespace detail

template <typename T>
requires std::is_enum_v<T>
struct FieldCodec<T> : detail::PlainCodec<T> {
    static void Load(T& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        field = static_cast<T>(detail::ReadOptionNumber(v, c, name));
    }
    static void Show(const T& f, nlohmann::json& out) { FieldCodec<int>::Show(static_cast<int>(f), out); }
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
        const std::optional<std::string> path = detail::ReadReferencePath(v, c, name);
        if (!path) {
            field = nullptr;
            return;
        }
        Ref<T>* slot = &field;
        c.DeferReference(name, *path, [slot](Object* object) -> std::string {
            T* typed = detail::ViewAs<T>(object);
            if (!typed) return "refers to an object that is not of the expected type";
            *slot = Ref<T>(typed);
            return {};
        });
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, const CopyContext& c) {
        target = Ref<T>(detail::ViewAs<T>(c.Remap(source.Get())));
    }
    static void Show(const Ref<T>& f, nlohmann::json& out) {
        FieldCodec<std::string>::Show(DescribeObject(f.Get()), out);
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Load(std::vector<T>& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        const size_t count = detail::ListSize(v, c, name);
        field.clear();
        field.resize(count);  // sized once: deferred references keep pointers to elements
        for (size_t i = 0; i < count; ++i) {
            FieldCodec<T>::Load(field[i], detail::ListItem(v, i), c, name + "[" + std::to_string(i) + "]");
        }
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const CopyContext& c) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i) FieldCodec<T>::Copy(source[i], target[i], c);
    }
    static void Show(const std::vector<T>& f, nlohmann::json& out) {
        detail::ShowList(out, f.size(), [&f](size_t i, nlohmann::json& item) { FieldCodec<T>::Show(f[i], item); });
    }
};

}  // namespace engine
