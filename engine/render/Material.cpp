/*
 * Builds named, coloured materials, copies them for renderers that want their own, and exposes the
 * colour to reflection.
 */
#include "engine/render/Material.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

Material::Material(std::string name, Color color_) : color(color_) { SetName(std::move(name)); }

std::unique_ptr<Material> Material::Clone() const {
    return std::make_unique<Material>(GetName() + " (Instance)", color);
}

void Material::Reflect(TypeBuilder<Material>& type) { type.Field("color", &Material::color); }

}  // namespace engine
