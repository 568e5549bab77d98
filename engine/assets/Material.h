#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Asset.h"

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
    // Bands across the object's length: meshes drawn with this material alternate `color`
    // and `stripeColor` every `stripeLength` world units along their own z axis, counted from
    // their origin, so the bands move with the object (a road's pattern, kerb stripes). No
    // bands while stripeColor's alpha is 0 or the length is not positive.
    Color stripeColor = Color::White().WithAlpha(0.0f);
    float stripeLength = 1.0f;

    // True when meshes with this material are drawn in bands.
    bool HasStripes() const { return stripeColor.a > 0.0f && stripeLength > 0.0f; }

    // A new material with the same values, named "NAME (Instance)"; owned by the caller.
    virtual std::unique_ptr<Material> Clone() const;

    static void Reflect(TypeBuilder<Material>& type);
};

}  // namespace engine
