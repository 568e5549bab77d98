/*
 * Turns a sprite, its tint and the object's transform into a billboard, with an optional shadow
 * added to the context just before it. Collect multiplies the component's colour by the material's
 * into a single tint and takes the rectangle from WorldSize. Reflect registers the fields that
 * Collect reads.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftShadow.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector2 SpriteRenderer::WorldSize() const {
    const Sprite* picture = sprite.Get();
    if (!picture) return {0, 0};
    const Vector3 scale = GetTransform().GetLossyScale();
    // 100 pixels at 0.01 units per pixel and scale 2 make 2 units; a negative scale gives a
    // negative size.
    return {static_cast<float>(picture->Width()) * picture->unitsPerPixel * scale.x,
            static_cast<float>(picture->Height()) * picture->unitsPerPixel * scale.y};
}

void SpriteRenderer::Collect(RenderContext& context) const {
    const Sprite* picture = sprite.Get();
    if (!picture || picture->Width() == 0 || picture->Height() == 0) return;
    Color tint = color;
    if (const Material* m = material.Get()) {
        tint = {tint.r * m->color.r, tint.g * m->color.g, tint.b * m->color.b, tint.a * m->color.a};
    }
    const Vector3 anchor = GetTransform().GetPosition();
    const Vector2 size = WorldSize();
    // A mirrored scale makes the width negative, so the shadow takes its absolute value. It also
    // takes the combined alpha, material included.
    if (shadow) SoftShadow::Add(context, anchor, std::abs(size.x), tint.a, sortingOrder);
    context.AddSprite(anchor, size, picture->pivot, tint, *picture, flipX, sortingOrder);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("material", &SpriteRenderer::material)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("shadow", &SpriteRenderer::shadow);
}

}  // namespace engine
