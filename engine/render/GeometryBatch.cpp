#include "engine/render/GeometryBatch.h"

namespace engine {

void GeometryBatch::Begin(RenderBackend& backend) {
    backend_ = &backend;
    texture_ = 0;
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
}

void GeometryBatch::SwitchTexture(TextureId texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void GeometryBatch::AddPolygon(TextureId texture, const RenderVertex* vertices, int count) {
    if (count < 3) return;
    SwitchTexture(texture);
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
                           static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
