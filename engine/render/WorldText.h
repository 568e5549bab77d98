#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A label standing in the world (gate numbers, enemy counters, wall numbers "#5"), centred
// on its object. Lines break at '\n'. Drawn with DejaVu Sans through the back end's text
// cache; nothing is drawn when the font is missing.
class WorldText final : public WorldDrawable {
public:
    std::string text;
    // Line height of the rasterised glyphs, pixels; sharper when larger.
    int fontSize = 64;
    // World units per glyph pixel at scale 1 (64 pixels x 0.01 = 0.64 units a line).
    float unitsPerPixel = 0.01f;
    // Opaque colour of the glyphs; its alpha fades the whole label.
    Color color = Color::White();
    bool bold = true;
    bool outline = true;
    Color outlineColor{0.1f, 0.1f, 0.15f, 1.0f};
    // Outline thickness, glyph pixels.
    int outlineWidth = 4;
    // Faces the camera when true; otherwise lies in the object's x-y plane, readable from
    // in front of the object (its -z side) and not drawn at all when seen from behind.
    bool billboard = true;
    // Lower orders are painted first, whatever their depth.
    int sortingOrder = 0;

    void Collect(RenderContext& context) const override;
    static void Reflect(TypeBuilder<WorldText>& type);
};

}  // namespace engine
