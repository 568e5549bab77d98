/*
 * Describes shapes and measures how far a pixel lies from their edge: negative inside, positive
 * outside. The factories clamp sizes so that Distance can divide by them, and reduce circles to
 * ellipses and stars to polygons. Distance first undoes the rotation around the centre of Bounds
 * and then applies the formula for the kind. Text is different: its distances are worked out once
 * from the glyph mask and later only looked up.
 */
#include "engine/art/ArtShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/MathUtil.h"
#include "engine/render/GlyphMask.h"

namespace engine {
namespace {

// Stands for "nowhere near": the distance to a shape with no area to draw, and the starting value
// when searching for a minimum.
constexpr float kFar = 1e6f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float DotXY(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Projects `p` onto the segment and clamps to its ends. From (0, 0) to (10, 0), the point (13, 4)
// gives t = 1.3, clamped to 1, and distance 5. Equal ends would divide by zero, so t is then 0.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = DotXY(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(DotXY(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

float PolygonDistance(const std::vector<Vector2>& points, Vector2 p) {
    if (points.size() < 3) return kFar;
    float nearest = kFar;
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the first edge closes the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Each edge crossed to the right of `p` flips `inside`. The first test also keeps
        // horizontal edges out, so the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// Folds the point into one quarter around the centre and measures from the centre of the corner
// arc. For a 20 x 10 rect at (0, 0) with r = 2, the point (23, 5) gives q = (5, -3) and distance 5
// - 2 = 3. The radius is limited to half the shorter side.
float RoundedRectDistance(Vector2 p, Vector2 corner, Vector2 size, float r) {
    const Vector2 half = size * 0.5f;
    const Vector2 c = corner + half;
    r = std::min({r, half.x, half.y});
    const Vector2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Chamfer distances (in pixels) from every pixel to the nearest pixel of the other side of the
// mask's half-coverage line; good enough for outlines a few pixels wide.
std::vector<float> GlyphDistances(const GlyphMask& mask) {
    const int w = mask.width;
    const int h = mask.height;
    std::vector<float> field(static_cast<size_t>(w * h), 0.0f);
    // Pixels on the chosen side start far away and the others at 0, so the passes leave each pixel
    // with its distance to the other side.
    const auto solve = [&](bool fromInside) {
        std::vector<float> d(static_cast<size_t>(w * h));
        for (int i = 0; i < w * h; ++i) {
            const bool in = mask.coverage[static_cast<size_t>(i)] >= 128;
            d[static_cast<size_t>(i)] = (in == fromInside) ? kFar : 0.0f;
        }
        const auto relax = [&](int x, int y, int dx, int dy, float cost) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
            float& here = d[PixelIndex(x, y, w)];
            here = std::min(here, d[PixelIndex(nx, ny, w)] + cost);
        };
        // This pass carries distances right and down, the next one left and up. Each reads
        // neighbours it has already updated, so the loop directions must match the offsets.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                relax(x, y, -1, 0, 1.0f);
                relax(x, y, 0, -1, 1.0f);
                relax(x, y, -1, -1, 1.4142f);
                relax(x, y, 1, -1, 1.4142f);
            }
        }
        for (int y = h - 1; y >= 0; --y) {
            for (int x = w - 1; x >= 0; --x) {
                relax(x, y, 1, 0, 1.0f);
                relax(x, y, 0, 1, 1.0f);
                relax(x, y, 1, 1, 1.4142f);
                relax(x, y, -1, 1, 1.4142f);
            }
        }
        return d;
    };
    const std::vector<float> outside = solve(false);
    const std::vector<float> inside = solve(true);
    for (size_t i = 0; i < field.size(); ++i) {
        // Near the edge the coverage itself is the better estimate.
        const float edge = 0.5f - static_cast<float>(mask.coverage[i]) / 255.0f;
        // Distances run between pixel centres while the edge lies about half a pixel nearer, so 3
        // outside becomes 2.5 and 3 inside becomes -2.5.
        field[i] = outside[i] > 1.0f ? outside[i] - 0.5f : (inside[i] > 1.0f ? 0.5f - inside[i] : edge);
    }
    return field;
}

}  // namespace

ArtShape ArtShape::Circle(Vector2 center, float radius) { return Ellipse(center, {radius, radius}); }

ArtShape ArtShape::Ellipse(Vector2 center, Vector2 radius) {
    ArtShape s;
    s.kind = Kind::Ellipse;
    s.center = center;
    // Distance divides by both radii, so zero and negative ones are raised.
    s.radius = {std::max(radius.x, 0.01f), std::max(radius.y, 0.01f)};
    return s;
}

ArtShape ArtShape::RoundedRect(Vector2 corner, Vector2 size, float cornerRadius) {
    ArtShape s;
    s.kind = Kind::RoundedRect;
    s.corner = corner;
    s.size = size;
    s.cornerRadius = std::max(cornerRadius, 0.0f);
    return s;
}

ArtShape ArtShape::Polygon(std::vector<Vector2> points) {
    ArtShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    return s;
}

ArtShape ArtShape::Line(Vector2 from, Vector2 to, float width) {
    ArtShape s;
    s.kind = Kind::Line;
    s.points = {from, to};
    s.width = std::max(width, 0.01f);
    return s;
}

// Alternates outer and inner corners clockwise from the top. With 5 points the step is 36 degrees:
// corner 0 is an outer one straight up, corner 1 an inner one at 36 degrees.
ArtShape ArtShape::Star(Vector2 center, float outer, float inner, int count) {
    std::vector<Vector2> points;
    count = std::max(count, 3);
    for (int i = 0; i < 2 * count; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({center.x + r * std::sin(angle), center.y - r * std::cos(angle)});
    }
    return Polygon(std::move(points));
}

ArtShape ArtShape::Glyphs(const GlyphMask& mask, Vector2 center) {
    ArtShape s;
    s.kind = Kind::Glyphs;
    s.center = center;
    s.glyphWidth = mask.width;
    s.glyphHeight = mask.height;
    // An empty mask leaves no distances, and Distance then answers kFar everywhere.
    if (mask.width > 0 && mask.height > 0) s.glyphDistance = GlyphDistances(mask);
    return s;
}

Vector2 ArtShape::Pivot() const {
    Vector2 lo, hi;
    Bounds(lo, hi);
    return (lo + hi) * 0.5f;
}

// The box of the unrotated shape. Rotation must stay out of it, because Distance rotates around
// its centre, through Pivot.
void ArtShape::Bounds(Vector2& lo, Vector2& hi) const {
    switch (kind) {
        case Kind::Circle:
        case Kind::Ellipse:
            lo = center - radius;
            hi = center + radius;
            return;
        case Kind::RoundedRect:
            lo = corner;
            hi = corner + size;
            return;
        case Kind::Glyphs:
            lo = center - Vector2{static_cast<float>(glyphWidth), static_cast<float>(glyphHeight)} * 0.5f;
            hi = lo + Vector2{static_cast<float>(glyphWidth), static_cast<float>(glyphHeight)};
            return;
        case Kind::Polygon:
        case Kind::Line: break;
    }
    lo = {kFar, kFar};
    hi = {-kFar, -kFar};
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (kind == Kind::Line) {
        lo -= Vector2{width, width} * 0.5f;
        hi += Vector2{width, width} * 0.5f;
    }
}

float ArtShape::Distance(Vector2 p) const {
    if (rotationDegrees != 0.0f) {
        const Vector2 c = Pivot();
        // Turns the point backwards instead of the shape forwards. At 90 degrees, a point 10 below
        // the pivot is measured as the one 10 to its right, which turns the shape clockwise, as y
        // points down.
        const float a = -rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const Vector2 d = p - c;
        p = {c.x + d.x * std::cos(a) - d.y * std::sin(a), c.y + d.x * std::sin(a) + d.y * std::cos(a)};
    }
    switch (kind) {
        case Kind::Circle:
        case Kind::Ellipse: {
            // Scales the ellipse to a unit circle and the result back by the smaller radius: exact
            // for circles, an estimate for other ellipses.
            const Vector2 q{(p.x - center.x) / radius.x, (p.y - center.y) / radius.y};
            return (Length(q) - 1.0f) * std::min(radius.x, radius.y);
        }
        case Kind::RoundedRect: return RoundedRectDistance(p, corner, size, cornerRadius);
        case Kind::Polygon: return PolygonDistance(points, p);
        case Kind::Line: return SegmentDistance(p, points[0], points[1]) - width * 0.5f;
        case Kind::Glyphs: {
            if (glyphDistance.empty()) return kFar;
            Vector2 lo, hi;
            Bounds(lo, hi);
            // Uses floor because a plain conversion rounds towards zero and would put -0.5 in
            // column 0.
            const int x = static_cast<int>(std::floor(p.x - lo.x));
            const int y = static_cast<int>(std::floor(p.y - lo.y));
            const int cx = std::clamp(x, 0, glyphWidth - 1);
            const int cy = std::clamp(y, 0, glyphHeight - 1);
            // Outside the mask, the nearest border pixel's distance is extended by the steps to
            // reach it: column 12 of a mask 10 wide reads column 9 and adds 3.
            const float beyond = static_cast<float>(std::abs(x - cx) + std::abs(y - cy));
            return glyphDistance[PixelIndex(cx, cy, glyphWidth)] + beyond;
        }
    }
    return kFar;
}

}  // namespace engine
