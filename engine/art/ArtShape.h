#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct GlyphMask;

// One primitive of an art recipe, in sprite pixels (x to the right, y down from the top-left
// corner). Distance gives the signed distance to its edge (negative inside), which the art
// canvas turns into smooth edges, outlines and soft shadows.
struct ArtShape {
    enum class Kind { Circle, Ellipse, RoundedRect, Polygon, Line, Glyphs };

    Kind kind = Kind::Circle;
    // Circle, Ellipse: centre and radii (a circle has radius.x == radius.y).
    Vector2 center;
    Vector2 radius;
    // RoundedRect: corner and size, and the rounding of its corners.
    Vector2 corner;
    Vector2 size;
    float cornerRadius = 0.0f;
    // Polygon corners (any simple polygon); Line: its two ends and `width`.
    std::vector<Vector2> points;
    float width = 1.0f;
    // Turns the shape about its centre, degrees clockwise on the picture.
    float rotationDegrees = 0.0f;
    // Glyphs: signed distances per pixel of the mask, placed with its centre on `center`.
    int glyphWidth = 0;
    int glyphHeight = 0;
    std::vector<float> glyphDistance;

    static ArtShape Circle(Vector2 center, float radius);
    static ArtShape Ellipse(Vector2 center, Vector2 radius);
    static ArtShape RoundedRect(Vector2 corner, Vector2 size, float cornerRadius);
    static ArtShape Polygon(std::vector<Vector2> points);
    static ArtShape Line(Vector2 from, Vector2 to, float width);
    // A star of `count` points between `inner` and `outer` radii, one point straight up.
    static ArtShape Star(Vector2 center, float outer, float inner, int count);
    // Text glyphs centred on `center` (an empty mask makes a shape that covers nothing).
    static ArtShape Glyphs(const GlyphMask& mask, Vector2 center);

    // Signed distance in pixels from `p` to the edge; negative inside.
    float Distance(Vector2 p) const;
    // Centre used for rotation and default gradients.
    Vector2 Pivot() const;
    // Bounds before rotation: minimum and maximum corner.
    void Bounds(Vector2& lo, Vector2& hi) const;
};

}  // namespace engine
