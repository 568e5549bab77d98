/*
 * Gathers convex polygons into shared vertex and index lists and hands them to the back end in as
 * few draw calls as their order allows. Each polygon is checked, clipped to a band around the
 * picture if it reaches beyond it, and appended as a triangle fan. A change of texture or blending
 * flushes what was gathered before, so painting order is kept. Begin drops anything still
 * gathered, so the last polygons need a Flush before the next Begin.
 */
#include "engine/render/GeometryBatch.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Rounds to the nearest step; with t from 0 to 1 the result stays between the two bytes, e.g. 200
// to 100 at 0.25 gives 175.
uint8_t LerpByte(uint8_t from, uint8_t to, double t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<double>(to) - from) * t));
}

// The point `t` of the way from `inside` to `outside`, worked out from the inside vertex in
// double precision: a far outside vertex would swamp the small coordinates near the picture.
RenderVertex Lerp(const RenderVertex& inside, const RenderVertex& outside, double t) {
    const auto mix = [t](float from, float to) {
        return static_cast<float>(from + (static_cast<double>(to) - from) * t);
    };
    return {mix(inside.x, outside.x),         mix(inside.y, outside.y),         LerpByte(inside.r, outside.r, t),
            LerpByte(inside.g, outside.g, t), LerpByte(inside.b, outside.b, t), LerpByte(inside.a, outside.a, t),
            mix(inside.u, outside.u),         mix(inside.v, outside.v)};
}

// Keeps the part of the polygon `in` on the inner side of one edge of the guard band: where
// `side` (a vertex's signed distance inside that edge) is at least 0.
template <typename Side>
void ClipAgainst(const std::vector<RenderVertex>& in, std::vector<RenderVertex>& out, Side side) {
    // `in` and `out` must be different vectors, since `out` is emptied before `in` is read.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const RenderVertex& a = in[i];
        const RenderVertex& b = in[(i + 1) % in.size()];
        const double da = side(a);
        const double db = side(b);
        if (da >= 0.0) out.push_back(a);
        if ((da >= 0.0) == (db >= 0.0)) continue;
        // The distances have opposite signs here, so the divisor is above zero: 30 inside and 10
        // outside gives t = 30 / 40 = 0.75.
        out.push_back(da >= 0.0 ? Lerp(a, b, da / (da - db)) : Lerp(b, a, db / (db - da)));
    }
}

}  // namespace

void GeometryBatch::Begin(RenderBackend& backend) {
    backend_ = &backend;
    texture_ = 0;
    blend_ = true;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    vertexCount_ = 0;
}

void GeometryBatch::SwitchTo(TextureId texture, bool blend) {
    if (texture == texture_ && blend == blend_) return;
    // Must come before the new state is stored, because Flush draws with texture_ and blend_.
    Flush();
    texture_ = texture;
    blend_ = blend;
}

GeometryBatch::Band GeometryBatch::GuardBand() const {
    const float w = backend_ ? static_cast<float>(backend_->Width()) : 0.0f;
    const float h = backend_ ? static_cast<float>(backend_->Height()) : 0.0f;
    return {-w * kGuardBandPictures, -h * kGuardBandPictures, w * (1.0f + kGuardBandPictures),
            h * (1.0f + kGuardBandPictures)};
}

// The four passes swap the two buffers, so the result ends in clipped_. It returns false when
// fewer than three corners remain.
bool GeometryBatch::ClipToGuardBand(const RenderVertex* vertices, int count, const Band& b) {
    clipped_.assign(vertices, vertices + count);
    ClipAgainst(clipped_, clipScratch_, [&b](const RenderVertex& p) { return static_cast<double>(p.x) - b.left; });
    ClipAgainst(clipScratch_, clipped_, [&b](const RenderVertex& p) { return b.right - static_cast<double>(p.x); });
    ClipAgainst(clipped_, clipScratch_, [&b](const RenderVertex& p) { return static_cast<double>(p.y) - b.top; });
    ClipAgainst(clipScratch_, clipped_, [&b](const RenderVertex& p) { return b.bottom - static_cast<double>(p.y); });
    return clipped_.size() >= 3;
}

void GeometryBatch::AddPolygon(TextureId texture, const RenderVertex* vertices, int count) {
    if (count < 3) return;
    const Band band = GuardBand();
    bool inside = true;
    for (int i = 0; i < count; ++i) {
        const RenderVertex& p = vertices[i];
        // One NaN or infinite coordinate drops the whole polygon, as no crossing point could be
        // computed from it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        inside = inside && p.x >= band.left && p.x <= band.right && p.y >= band.top && p.y <= band.bottom;
    }
    if (!inside) {
        if (!ClipToGuardBand(vertices, count, band)) return;
        vertices = clipped_.data();
        count = static_cast<int>(clipped_.size());
    }
    // Blending is turned off only for untextured polygons whose corners are all fully opaque.
    bool opaque = texture == 0;
    for (int i = 0; i < count && opaque; ++i) opaque = vertices[i].a == 255;
    SwitchTo(texture, !opaque);
    // Read after SwitchTo, which may have emptied vertices_ and so restarted the numbering.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // The fan shares the first corner, which is right for convex outlines only. A quad at base 4
    // gives 4, 5, 6 and 4, 6, 7.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void GeometryBatch::AddQuad(TextureId texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                            const RenderVertex& d) {
    const RenderVertex corners[4] = {a, b, c, d};
    AddPolygon(texture, corners, 4);
}

void GeometryBatch::Flush() {
    // An empty batch is not counted as a draw call.
    if (!backend_ || indices_.empty()) return;
    backend_->DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), blend_);
    ++drawCalls_;
    vertexCount_ += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
