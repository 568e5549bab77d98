#include "engine/reflect/ObjectPath.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::string PathOf(const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        path.insert(0, "/" + t->GetGameObject().GetName());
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
    return object->GetName();
}

}  // namespace engine
