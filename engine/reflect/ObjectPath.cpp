#include "engine/reflect/ObjectPath.h"

#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Names gathered leaf first and joined root first, so a deep object costs its path's
// length, not the square of its depth.
std::string PathOf(const GameObject& object) {
    std::vector<const std::string*> names;
    size_t length = 0;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        names.push_back(&t->GetGameObject().GetName());
        length += names.back()->size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += '/';
        path += **it;
    }
    return path;
}

}  // namespace

std::string DescribeObject(const Object* object) {
    if (!object) return "null";
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) return PathOf(*gameObject);
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        const TypeInfo* type = TypeRegistry::Of(*object);
        return PathOf(component->GetGameObject()) + "#" + (type ? type->name : std::string("?"));
    }
    if (const auto* asset = dynamic_cast<const Asset*>(object)) return asset->GetName();
    return {};
}

}  // namespace engine
