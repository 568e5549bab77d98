/*
 * Looks up a type's fields and operations by exact name, scanning in declaration order; the first
 * match wins and nullptr means none.
 */
#include "engine/reflect/TypeInfo.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& o : operations) {
        if (o.name == operationName) return &o;
    }
    return nullptr;
}

}  // namespace engine
