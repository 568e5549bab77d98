/*
 * Draws a label as a stack of textured lines centred on the object. Collect gets one image a line
 * from TextLines, adds up their heights, then walks down from the top of the block, adding each
 * line as a billboard or as a polygon in the object's own plane. The glyph colour is already in
 * the images, so only the alpha is applied while drawing.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLines.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Text sits on the panel it labels; paint it just after things at the same depth.
constexpr float kDepthBias = -0.05f;

}  // namespace

void WorldText::Collect(RenderContext& context) const {
    if (text.empty() || color.a <= 0.0f) return;
    // Switching the outline off passes a width of 0, which also makes blank lines shorter.
    const TextStyle style = TextLines::Style(fontSize, bold, color, outline ? outlineWidth : 0, outlineColor);
    const std::vector<TextImage> lines = TextLines::Rasterize(context.Backend(), text, style);
    float blockHeight = 0.0f;
    for (const TextImage& line : lines) blockHeight += static_cast<float>(line.height);
    if (blockHeight <= 0.0f) return;

    const Transform& transform = GetTransform();
    const Vector3 origin = transform.GetPosition();
    // A flat label is one-sided: from behind (a toppled wall's number) it would read mirrored.
    if (!billboard && Dot(context.View().Position() - origin, transform.Forward()) >= 0.0f) return;
    const Vector3 scale = transform.GetLossyScale();
    const float unitX = unitsPerPixel * scale.x;
    const float unitY = unitsPerPixel * scale.y;
    const Color tint = Color::White().WithAlpha(color.a);
    // Two lines of 72 pixels start at 72: the first spans 72 to 0 and the second 0 to -72.
    float lineTop = blockHeight * 0.5f;  // glyph pixels above the centre
    for (const TextImage& line : lines) {
        const float w = static_cast<float>(line.width);
        const float h = static_cast<float>(line.height);
        if (line.texture != 0) {
            const float bottom = lineTop - h;
            if (billboard) {
                // All lines share one origin and are stacked by their pivots alone. The pivot is
                // the origin's height above the line's bottom as a share of h: 0.5 for a single
                // line, 0 and 1 for two equal ones. Rasterize replaces a height of 0, so the
                // division has a usable h.
                context.AddBillboard(origin, {w * unitX, h * unitY}, {0.5f, -bottom / h}, tint, line.texture, false,
                                     sortingOrder, kDepthBias);
            } else {
                // These are world steps per glyph pixel, so the corners below can be worked out in
                // pixels.
                const Vector3 right = transform.Right() * unitX;
                const Vector3 up = transform.Up() * unitY;
                const Vector3 corners[4] = {
                    origin + right * (-w * 0.5f) + up * lineTop, origin + right * (w * 0.5f) + up * lineTop,
                    origin + right * (w * 0.5f) + up * bottom, origin + right * (-w * 0.5f) + up * bottom};
                // In the same order as the corners, from the top left round to the bottom left,
                // with v = 0 at the top of the image.
                const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                context.AddWorldPolygon(corners, uvs, 4, tint, line.texture, sortingOrder, kDepthBias);
            }
        }
        // Kept outside the texture test so that a blank line still moves the next one down.
        lineTop -= h;
    }
}

void WorldText::Reflect(TypeBuilder<WorldText>& type) {
    type.Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("unitsPerPixel", &WorldText::unitsPerPixel)
        .Field("color", &WorldText::color)
        .Field("bold", &WorldText::bold)
        .Field("outline", &WorldText::outline)
        .Field("outlineColor", &WorldText::outlineColor)
        .Field("outlineWidth", &WorldText::outlineWidth)
        .Field("billboard", &WorldText::billboard)
        .Field("sortingOrder", &WorldText::sortingOrder);
}

}  // namespace engine
