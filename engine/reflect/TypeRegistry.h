#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Object;

// The registry of reflected component and asset types, by name and by C++ type. Content
// loading, template copies, editor-bound events, named calls and the script driver all
// read from it. Types are added once at start-up (RegisterEngineTypes and the game's own
// registration); adding a name twice replaces the earlier entry. A C++ type has one name:
// adding it under a new one drops the old name, and a name taken over by another C++ type
// (logged as an error) leaves objects of the earlier type unregistered.
class TypeRegistry {
public:
    // Registers T under `name`; T's static Reflect(TypeBuilder<T>&), when present, lists
    // its fields and operations. Types without a public default constructor (GameObject) can be
    // described and called but not created.
    template <typename T>
    static void Add(std::string name) {
        Add<T>(std::move(name), nullptr);
    }
    // Same, with the fields and operations listed by `reflect` instead of T::Reflect (for
    // types that cannot carry a Reflect of their own).
    template <typename T>
    static void Add(std::string name, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        }
        info.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        TypeBuilder<T> builder(info);
        if (reflect) {
            reflect(builder);
        } else if constexpr (requires { T::Reflect(builder); }) {
            T::Reflect(builder);
        }
        Insert(std::move(info));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // The registered type of an object's dynamic type, or nullptr.
    static const TypeInfo* Of(const Object& object);
    // Calls operation `name` of `target`. Returns an error text (unknown type or operation,
    // argument of the wrong kind) or an empty string on success.
    static std::string Invoke(Object& target, std::string_view name, const OperationArg& arg);

private:
    static void Insert(TypeInfo info);
};

}  // namespace engine
