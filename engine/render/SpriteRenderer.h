#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Ref.h"

namespace engine {

class Material;
class Sprite;
template <typename T>
class TypeBuilder;

// Draws a sprite as a rectangle that always faces the camera (a billboard), sized by the
// sprite's pixels x its unitsPerPixel x the object's world scale, with the sprite's pivot on
// the object's position. Nothing is drawn without a sprite.
class SpriteRenderer final : public WorldDrawable {
public:
    Ref<Sprite> sprite;
    // Multiplies the sprite's pixels (alpha fades it).
    Color color = Color::White();
    // Optional; its colour multiplies too (gate screens follow their side's material).
    Ref<Material> material;
    // Mirrors the picture left to right.
    bool flipX = false;
    // A soft dark ellipse on the ground under the object (runners and enemies).
    bool shadow = false;
    // Lower orders are painted first, whatever their depth.
    int sortingOrder = 0;

    // World size of the drawn rectangle (0 x 0 without a sprite).
    Vector2 WorldSize() const;

    void Collect(RenderContext& context) const override;
    static void Reflect(TypeBuilder<SpriteRenderer>& type);
};

}  // namespace engine
