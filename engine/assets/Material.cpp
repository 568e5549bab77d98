/*
 * Builds, copies and reflects plain materials, whose stripe fields are set after construction.
 */
#include "engine/assets/Material.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

Material::Material(std::string name, Color color_) : color(color_) { SetName(std::move(name)); }

std::unique_ptr<Material> Material::Clone() const {
    // The constructor takes only name and colour, so each further field has to be copied by hand,
    // including ones added later.
    auto copy = std::make_unique<Material>(GetName() + " (Instance)", color);
    copy->stripeColor = stripeColor;
    copy->stripeLength = stripeLength;
    return copy;
}

void Material::Reflect(TypeBuilder<Material>& type) {
    type.Field("color", &Material::color)
        .Field("stripeColor", &Material::stripeColor)
        .Field("stripeLength", &Material::stripeLength);
}

}  // namespace engine
