#include "engine/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

float Coverage(float distance, float softness) { return Clamp01(0.5f - distance / std::max(softness, 0.01f)); }

// A pixel coordinate as an index held to [lowest, highest]. A recipe may place a shape far
// past any int (or at NaN), and casting such a float is undefined; NaN gives `lowest`.
int SaturatedPixel(float v, int lowest, int highest) {
    if (!(v > static_cast<float>(lowest))) return lowest;
    if (v >= static_cast<float>(highest)) return highest;
    return static_cast<int>(v);
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear()) {}

void ArtCanvas::Blend(int x, int y, Color c, float coverage) {
    Color& d = pixels_[PixelIndex(x, y, width_)];
    const float sa = c.a * coverage;
    if (sa <= 0.0f) return;
    const float outA = sa + d.a * (1.0f - sa);
    const auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1.0f - sa)) / outA; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

void ArtCanvas::Erase(int x, int y, float coverage) {
    Color& d = pixels_[PixelIndex(x, y, width_)];
    d.a *= 1.0f - coverage;
}

void ArtCanvas::SetPlacement(float scale, Vector2 offset) {
    scale_ = std::max(scale, 0.01f);
    offset_ = offset;
}

void ArtCanvas::Draw(const ArtStroke& stroke) {
    Vector2 lo, hi;
    stroke.shape.Bounds(lo, hi);
    if (stroke.shape.rotationDegrees != 0.0f) {
        // A turned shape stays within the circle around its bounds.
        const Vector2 c = stroke.shape.Pivot();
        const float r = (hi - lo).Magnitude() * 0.5f;
        lo = c - Vector2{r, r};
        hi = c + Vector2{r, r};
    }
    lo = lo * scale_ + offset_;
    hi = hi * scale_ + offset_;
    const float outlineWidth = stroke.outlineWidth * scale_;
    const float softness = std::max(1.0f, stroke.softness * scale_);
    const float reach = outlineWidth + softness + 2.0f;
    // An empty range (x0 > x1) when the shape lies wholly off the canvas or is not a number.
    const int x0 = SaturatedPixel(std::floor(lo.x - reach), 0, width_);
    const int y0 = SaturatedPixel(std::floor(lo.y - reach), 0, height_);
    const int x1 = SaturatedPixel(std::ceil(hi.x + reach), -1, width_ - 1);
    const int y1 = SaturatedPixel(std::ceil(hi.y + reach), -1, height_ - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Vector2 p = (pixel - offset_) / scale_;
            const float d = stroke.shape.Distance(p) * scale_;
            if (d > reach) continue;
            if (stroke.erase) {
                Erase(x, y, Coverage(d, softness));
                continue;
            }
            const bool filled = stroke.fill.kind != ArtPaint::Kind::None;
            if (outlineWidth > 0.0f) {
                // Under a fill the outline is the grown shape; alone it is only the ring.
                const float grown = Coverage(d - outlineWidth, softness);
                Blend(x, y, stroke.outlineColor, filled ? grown : std::max(0.0f, grown - Coverage(d, softness)));
            }
            if (filled) {
                const float coverage = Coverage(d, softness);
                if (coverage > 0.0f) Blend(x, y, stroke.fill.At(p), coverage);
            }
        }
    }
}

std::vector<uint8_t> ArtCanvas::ToBytes() const {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    const auto byte = Color::ChannelToByte;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        bytes[i * 4 + 0] = byte(pixels_[i].r);
        bytes[i * 4 + 1] = byte(pixels_[i].g);
        bytes[i * 4 + 2] = byte(pixels_[i].b);
        bytes[i * 4 + 3] = byte(pixels_[i].a);
    }
    return bytes;
}

Color ArtCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return pixels_[PixelIndex(x, y, width_)];
}

}  // namespace engine
