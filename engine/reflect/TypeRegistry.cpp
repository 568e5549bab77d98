#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <unordered_map>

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

}  // namespace

void TypeRegistry::Insert(TypeInfo info) {
    auto& s = State();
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
    if (!ArgumentFits(operation->argument, arg)) return type->name + "." + std::string(name) + " takes another kind of argument";
    operation->invoke(type->fromObject(&target), arg);
    return {};
}

}  // namespace engine
