#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Declares the fields and operations of one reflected type T. Each reflected class has
//   static void Reflect(TypeBuilder<T>& type);
// which lists them, e.g.
//   type.Field("swipeSensitivity", &ChibiManager::swipeSensitivity)
//       .Group("Card").Field("card", &ChibiManager::card)
//       .Operation("CreateChibi", &ChibiManager::CreateChibi);
template <typename T>
class TypeBuilder {
public:
    // The builder writes straight into `info`, which must outlive it; the stored functions capture
    // only member pointers and names, so they do not depend on the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Following fields appear under this editor heading ("" ends the group).
    TypeBuilder& Group(std::string heading) {
        // Stays in force for each later Field until the next Group call; RuntimeField and Property
        // do not record it.
        group_ = std::move(heading);
        return *this;
    }

    // An authored field: read from content, carried into template copies, shown by tools.
    template <typename F, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, F C::*member) {
        FieldInfo field;
        field.name = name;
        field.group = group_;
        field.load = [member, name](void* instance, const nlohmann::json& value, LoadContext& context) {
            FieldCodec<F>::Load(static_cast<T*>(instance)->*member, value, context, name);
        };
        field.copy = [member](const void* source, void* target, const CopyContext& context) {
            FieldCodec<F>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, context);
        };
        field.show = detail::ShownBy([member](const void* instance, nlohmann::json& out) {
            FieldCodec<F>::Show(static_cast<const T*>(instance)->*member, out);
        });
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Run-time state that tools may read; never authored or copied.
    template <typename F, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& RuntimeField(std::string name, F C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.runtimeOnly = true;
        field.show = detail::ShownBy([member](const void* instance, nlohmann::json& out) {
            FieldCodec<F>::Show(static_cast<const T*>(instance)->*member, out);
        });
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A value computed by a const member function, shown by tools only.
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Property(std::string name, R (C::*getter)() const) {
        FieldInfo field;
        field.name = std::move(name);
        field.runtimeOnly = true;
        field.show = detail::ShownBy([getter](const void* instance, nlohmann::json& out) {
            FieldCodec<std::decay_t<R>>::Show((static_cast<const T*>(instance)->*getter)(), out);
        });
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Named operations with no argument or one int, float, string or object argument.
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)()) {
        return AddOperation(std::move(name), OperationArg::Kind::None,
                            [method](void* i, const OperationArg&) { (static_cast<T*>(i)->*method)(); });
    }
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)(int)) {
        return AddOperation(std::move(name), OperationArg::Kind::Int,
                            [method](void* i, const OperationArg& a) { (static_cast<T*>(i)->*method)(a.intValue); });
    }
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)(bool)) {
        return AddOperation(std::move(name), OperationArg::Kind::Int, [method](void* i, const OperationArg& a) {
            (static_cast<T*>(i)->*method)(a.intValue != 0);
        });
    }
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)(float)) {
        return AddOperation(std::move(name), OperationArg::Kind::Float,
                            [method](void* i, const OperationArg& a) { (static_cast<T*>(i)->*method)(a.floatValue); });
    }
    template <typename R, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*method)(const std::string&)) {
        return AddOperation(std::move(name), OperationArg::Kind::String,
                            [method](void* i, const OperationArg& a) { (static_cast<T*>(i)->*method)(a.stringValue); });
    }
    template <typename R, typename C, typename A>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Object, A> TypeBuilder& Operation(std::string name,
                                                                                            R (C::*method)(A*)) {
        return AddOperation(std::move(name), OperationArg::Kind::Object, [method](void* i, const OperationArg& a) {
            (static_cast<T*>(i)->*method)(dynamic_cast<A*>(a.objectValue));
        });
    }

private:
    TypeBuilder& AddOperation(std::string name, OperationArg::Kind kind,
                              std::function<void(void*, const OperationArg&)> invoke) {
        info_.operations.push_back(OperationInfo{std::move(name), kind, std::move(invoke)});
        return *this;
    }

    TypeInfo& info_;
    std::string group_;
};

namespace detail {

// The field list of a record type, built once from its Reflect.
template <typename T>
const TypeInfo& RecordType() {
    // A function-local static, so Reflect runs once per record type, on first use, and the
    // returned reference stays valid until program exit. Name, create and fromObject keep their
    // defaults, because records are not Objects and are reached by address instead.
    static const TypeInfo info = [] {
        TypeInfo built;
        built.type = typeid(T);
        TypeBuilder<T> builder(built);
        T::Reflect(builder);
        return built;
    }();
    return info;
}

// Makes `out` an object of the record's fields, each as its show function gives it.
void ShowRecordFields(const TypeInfo& type, const void* instance, nlohmann::json& out);
void LoadRecordFields(const TypeInfo& type, void* instance, const nlohmann::json& value, LoadContext& context,
                      const std::string& name);

}  // namespace detail

// Records are written as JSON objects of their fields; unknown fields are errors.
template <detail::Record T>
struct FieldCodec<T> {
    static void Load(T& field, const nlohmann::json& v, LoadContext& c, const std::string& name) {
        detail::LoadRecordFields(detail::RecordType<T>(), &field, v, c, name);
    }
    static void Copy(const T& source, T& target, const CopyContext& c) {
        for (const auto& f : detail::RecordType<T>().fields) {
            if (f.copy) f.copy(&source, &target, c);
        }
    }
    static void Show(const T& f, nlohmann::json& out) { detail::ShowRecordFields(detail::RecordType<T>(), &f, out); }
};

}  // namespace engine
