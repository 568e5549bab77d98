#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/LoadContext.h"
#include "engine/reflect/OperationArg.h"

namespace engine {

// One reflected field: how content sets it, how a template copy carries it over and how
// the script driver shows it. `instance` points at the owning object or record.
struct FieldInfo {
    std::string name;
    // Editor heading the field is grouped under ("" for none).
    std::string group;
    // Run-time state shown to tools but never read from content or copied.
    bool runtimeOnly = false;
    std::function<void(void* instance, const nlohmann::json& value, LoadContext& context)> load;
    std::function<void(const void* source, void* target, const CopyContext& context)> copy;
    std::function<nlohmann::json(const void* instance)> show;
};

// One named operation that content events, the game and the script driver can call.
struct OperationInfo {
    std::string name;
    OperationArg::Kind argument = OperationArg::Kind::None;
    std::function<void(void* instance, const OperationArg& arg)> invoke;
};

// A reflected type: a component, an asset or a plain record.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Makes a default instance (components and assets; empty for records).
    std::function<std::unique_ptr<class Object>()> create;
    // The instance pointer that field and operation functions expect, for an object of
    // this type (components and assets).
    void* (*fromObject)(class Object*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

}  // namespace engine
