#pragma once

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"

namespace engine {

template <typename T>
class TypeBuilder;

// How a mesh or sprite is coloured: a flat colour with alpha (alpha below 1 draws it
// translucent). Shared materials come from content ("material:NAME") or code and live for the
// process; a renderer hands out its own copy on request (MeshRenderer::GetMaterial) so a
// change made through it stays on that renderer.
class Material : public Asset {
public:
    Material() = default;
    Material(std::string name, Color color);
    ~Material() override = default;

    Color color = Color::White();

    // A new material with the same values, named "NAME (Instance)"; owned by the caller.
    virtual std::unique_ptr<Material> Clone() const;

    static void Reflect(TypeBuilder<Material>& type);
};

}  // namespace engine
