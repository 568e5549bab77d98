#include "engine/render/GeometryBatch.h"

namespace engine {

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

void GeometryBatch::AddPolygon(TextureId texture, const RenderVertex* vertices, int count) {
    if (count < 3) return;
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
