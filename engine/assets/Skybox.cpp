/*
 * Builds and copies sky materials, which carry the inherited plain colour beside their two
 * gradient colours.
 */
#include "engine/assets/Skybox.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

Skybox::Skybox(std::string name, Color top, Color bottom) : topColor(top), bottomColor(bottom) {
    SetName(std::move(name));
    color = top;
}

std::unique_ptr<Material> Skybox::Clone() const {
    auto copy = std::make_unique<Skybox>(GetName() + " (Instance)", topColor, bottomColor);
    // The constructor has just set this to the top colour, which would lose a colour set
    // separately.
    copy->color = color;
    return copy;
}

void Skybox::Reflect(TypeBuilder<Skybox>& type) {
    type.Field("color", &Skybox::color).Field("topColor", &Skybox::topColor).Field("bottomColor", &Skybox::bottomColor);
}

}  // namespace engine
