#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace render_testing {

// A back end that draws nothing and keeps the vertices of every triangle it is asked to draw,
// in order; `texture` is what it hands out for every sprite. It scales sprites itself, as a
// GPU does: no runs, no fills of its own.
class RecordingBackend final : public engine::RenderBackend {
public:
    explicit RecordingBackend(int side = 100, engine::TextureId texture = 0) : side_(side), texture_(texture) {}

    std::vector<engine::RenderVertex> drawn;

    int Width() const override { return side_; }
    int Height() const override { return side_; }
    void Resize(int, int) override {}
    void Clear(engine::Color, const engine::CoverageMask*) override {}
    engine::SpriteImage SpriteTexture(const engine::Sprite&) override { return {texture_}; }
    engine::SpriteImage SizedSpriteTexture(const engine::Sprite&, int, int, bool) override { return {texture_}; }
    void DrawVerticalGradient(engine::Color, engine::Color, const engine::CoverageMask*) override {}
    bool FillsRuns() const override { return false; }
    void FillRuns(const uint8_t*, const engine::SpanImage::Piece*, int) override {}
    engine::TextImage TextTexture(const std::string&, const engine::TextStyle&) override { return {}; }
    int TextWidth(const std::string&, const engine::TextStyle&) override { return 0; }
    void DrawGeometry(engine::TextureId, const engine::RenderVertex* vertices, int, const int* indices, int indexCount,
                      bool) override {
        for (int i = 0; i < indexCount; ++i) drawn.push_back(vertices[indices[i]]);
    }
    void DrawSpanImage(const engine::SpanImage&, int, int, const uint8_t*, const engine::SpanImage::Piece*,
                       int) override {}
    uint64_t PixelsWritten() const override { return 0; }
    void EndFrame() override {}
    std::vector<uint8_t> ReadPixels() override { return {}; }

private:
    int side_;
    engine::TextureId texture_;
};

}  // namespace render_testing
