#include "engine/render/GeometryBatch.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

RenderVertex Lerp(const RenderVertex& from, const RenderVertex& to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, LerpByte(from.r, to.r, t),
            LerpByte(from.g, to.g, t),    LerpByte(from.b, to.b, t),    LerpByte(from.a, to.a, t),
            from.u + (to.u - from.u) * t, from.v + (to.v - from.v) * t};
}

// Keeps the part of the polygon `in` on the inner side of one edge of the guard band: where
// `side` (a vertex's signed distance inside that edge) is at least 0.
template <typename Side>
void ClipAgainst(const std::vector<RenderVertex>& in, std::vector<RenderVertex>& out, Side side) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const RenderVertex& a = in[i];
        const RenderVertex& b = in[(i + 1) % in.size()];
        const float da = side(a);
        const float db = side(b);
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Lerp(a, b, da / (da - db)));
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
}

void GeometryBatch::SwitchTo(TextureId texture, bool blend) {
    if (texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
}

bool GeometryBatch::ClipToGuardBand(const RenderVertex* vertices, int count) {
    clipped_.assign(vertices, vertices + count);
    const float g = kGuardBand;
    ClipAgainst(clipped_, clipScratch_, [g](const RenderVertex& p) { return p.x + g; });
    ClipAgainst(clipScratch_, clipped_, [g](const RenderVertex& p) { return g - p.x; });
    ClipAgainst(clipped_, clipScratch_, [g](const RenderVertex& p) { return p.y + g; });
    ClipAgainst(clipScratch_, clipped_, [g](const RenderVertex& p) { return g - p.y; });
    return clipped_.size() >= 3;
}

void GeometryBatch::AddPolygon(TextureId texture, const RenderVertex* vertices, int count) {
    if (count < 3) return;
    bool inside = true;
    for (int i = 0; i < count; ++i) {
        const RenderVertex& p = vertices[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        inside = inside && std::abs(p.x) <= kGuardBand && std::abs(p.y) <= kGuardBand;
    }
    if (!inside) {
        if (!ClipToGuardBand(vertices, count)) return;
        vertices = clipped_.data();
        count = static_cast<int>(clipped_.size());
    }
    bool opaque = texture == 0;
    for (int i = 0; i < count && opaque; ++i) opaque = vertices[i].a == 255;
    SwitchTo(texture, !opaque);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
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
    if (!backend_ || indices_.empty()) return;
    backend_->DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), blend_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
