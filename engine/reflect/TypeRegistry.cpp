#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

struct RegistryState {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

bool ArgumentFits(OperationArg::Kind expected, const OperationArg& arg) {
    using Kind = OperationArg::Kind;
    if (expected == Kind::None) return true;  // extra arguments are ignored, as events do
    if (expected == arg.kind) return true;
    return (expected == Kind::Float && arg.kind == Kind::Int) || (expected == Kind::Int && arg.kind == Kind::Float);
}

// Drops the entry registered under `name`, when it belongs to another C++ type, and that
// type's lookup by C++ type with it: objects of the old type no longer count as registered.
void ForgetOtherTypeNamed(RegistryState& s, const std::string& name, std::type_index type) {
    const auto it = s.byName.find(name);
    if (it == s.byName.end() || it->second->type == type) return;
    Log::Error("Type name \"{0}\" is claimed by two C++ types ({1} and {2}); the later one replaces the earlier.", name,
               it->second->type.name(), type.name());
    s.byType.erase(it->second->type);
    s.byName.erase(it);
}

// Drops the entry of `type` registered under a name other than `name`: a C++ type has one name.
void ForgetOtherNameOf(RegistryState& s, std::type_index type, const std::string& name) {
    const auto it = s.byType.find(type);
    if (it == s.byType.end() || it->second->name == name) return;
    const std::string oldName = it->second->name;  // a copy: erasing frees the entry that holds it
    s.byType.erase(it);
    s.byName.erase(oldName);
}

}  // namespace

void TypeRegistry::Insert(TypeInfo info) {
    auto& s = State();
    ForgetOtherTypeNamed(s, info.name, info.type);
    ForgetOtherNameOf(s, info.type, info.name);
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    s.byType[owned->type] = owned.get();
    const std::string name = owned->name;
    s.byName[name] = std::move(owned);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& s = State();
    const auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& s = State();
    const auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

std::string TypeRegistry::Invoke(Object& target, std::string_view name, const OperationArg& arg) {
    const TypeInfo* type = Of(target);
    if (!type) return "the object's type is not registered";
    const OperationInfo* operation = type->FindOperation(name);
    if (!operation) return type->name + " has no operation " + std::string(name);
    if (!ArgumentFits(operation->argument, arg))
        return type->name + "." + std::string(name) + " takes another kind of argument";
    operation->invoke(type->fromObject(&target), arg);
    return {};
}

}  // namespace engine
