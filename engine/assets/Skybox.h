#pragma once

#include "engine/assets/Material.h"

namespace engine {

// A sky material: a vertical gradient from `topColor` at the top of the screen to
// `bottomColor` at the bottom, drawn behind everything (see RenderSettings). Content writes
// it as a material file with a "sky" entry.
class Skybox final : public Material {
public:
    Skybox() = default;
    Skybox(std::string name, Color top, Color bottom);

    Color topColor{0.35f, 0.65f, 1.0f, 1.0f};
    Color bottomColor{0.85f, 0.95f, 1.0f, 1.0f};

    std::unique_ptr<Material> Clone() const override;
    static void Reflect(TypeBuilder<Skybox>& type);
};

}  // namespace engine
