#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Collects triangles in draw order and hands them to the back end in as few calls as
// possible: consecutive triangles with the same texture and blending go out as one
// DrawGeometry. Untextured polygons whose vertices are all opaque are drawn without blending.
// Buffers are kept between frames, so a steady scene does not allocate.
class GeometryBatch {
public:
    // How far past each edge of the picture a vertex may lie, in pictures of its size: a
    // triangle larger than that is cut, so no rasteriser's fixed-point numbers overflow on it.
    static constexpr float kGuardBandPictures = 1.0f;

    // Starts collecting for `backend`, which must outlive the batch's use until Flush.
    void Begin(RenderBackend& backend);
    // A convex polygon (3 or more vertices, in order), drawn as a fan. One reaching past the
    // guard band around the picture is clipped to it; one with a corner that is not a number
    // is dropped.
    void AddPolygon(TextureId texture, const RenderVertex* vertices, int count);
    // A quad given corner by corner around its edge.
    void AddQuad(TextureId texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                 const RenderVertex& d);
    // Sends what is collected to the back end.
    void Flush();
    // Back-end calls made since Begin (benchmarks read it).
    int DrawCalls() const { return drawCalls_; }
    // Vertices those calls carried.
    int Vertices() const { return vertexCount_; }

private:
    struct Band {
        float left, top, right, bottom;
    };

    void SwitchTo(TextureId texture, bool blend);
    // The rectangle, in pixels, vertices are kept within: the picture grown on every side.
    Band GuardBand() const;
    // Clips the polygon to the guard band `b` into clipped_; false when nothing of it is left.
    bool ClipToGuardBand(const RenderVertex* vertices, int count, const Band& b);

    RenderBackend* backend_ = nullptr;
    TextureId texture_ = 0;
    bool blend_ = true;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<RenderVertex> clipped_;
    std::vector<RenderVertex> clipScratch_;
    int drawCalls_ = 0;
    int vertexCount_ = 0;
};

}  // namespace engine
