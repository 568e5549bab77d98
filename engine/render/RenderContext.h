#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/OpaqueCore.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GeometryBatch;
class Sprite;

// The world part of one frame: drawables add camera-facing rectangles and flat polygons in
// world space; DrawSorted paints them back to front (painter's algorithm on view depth),
// lower sortingOrder first. Sprites and one-colour opaque polygons that the back end draws
// itself (a software target's copies and row fills) are first walked front to back, so the
// parts of them that nearer opaque pixels hide are never drawn: the picture is the same, with
// far fewer pixels written. Quads the back end scales itself are left out when nearer opaque
// sprites hide them whole. Kept by the renderer from frame to frame, so its buffers do not
// allocate once grown.
class RenderContext {
public:
    // Starts a frame seen through `view`, drawing with `backend` (which outlives the frame).
    void Begin(const CameraView& view, RenderBackend& backend);

    const CameraView& View() const { return view_; }
    RenderBackend& Backend() const { return *backend_; }

    // A flat convex polygon of up to 24 world corners, cut at the near plane. Its depth for
    // ordering is its farthest corner's, so long ground planes are painted before what stands
    // on them. `uvs` may be nullptr (untextured).
    void AddWorldPolygon(const Vector3* corners, const Vector2* uvs, int count, Color color, TextureId texture,
                         int sortingOrder, float depthBias = 0.0f);
    // A rectangle facing the camera, `size` world units wide and high, whose point `pivot`
    // (0..1 from the bottom left) sits on `anchor`. uv spans uvMin..uvMax (u mirrored by
    // flipX). Skipped when the anchor is behind the near plane or the rectangle is off screen.
    void AddBillboard(Vector3 anchor, Vector2 size, Vector2 pivot, Color color, TextureId texture, bool flipX,
                      int sortingOrder, float depthBias = 0.0f, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // A sprite standing in the world facing the camera, `size` world units wide and high
    // (negative width mirrors it), whose point `pivot` (0..1 from the bottom left) sits on
    // `anchor`. Drawn at a whole-pixel size and position, so the back end can hand out a copy
    // made at that size. Skipped like AddBillboard.
    void AddSprite(Vector3 anchor, Vector2 size, Vector2 pivot, Color color, const Sprite& sprite, bool flipX,
                   int sortingOrder, float depthBias = 0.0f);
    // A sprite lying flat on the ground, centred on `center`, `halfX` world units to each side
    // and `halfZ` ahead and behind; drawn as the screen rectangle that holds it, which suits
    // small ground marks such as shadows (their perspective skew is too small to see). Its
    // depth for ordering is its far edge's, so what stands on it is painted after it.
    void AddGroundSprite(Vector3 center, float halfX, float halfZ, Color color, const Sprite& sprite, int sortingOrder);
    // Sorts what was added since Begin and finds what of it nearer opaque shapes hide.
    void Prepare();
    // The pixels that something Draw paints opaque covers, once Prepare found them; nullptr
    // when it did not look (nothing the back end draws itself, or hiding switched off).
    const CoverageMask* Covered() const { return masked_ ? &mask_ : nullptr; }
    // Paints what Prepare sorted into `batch` and the back end, back to front.
    void Draw(GeometryBatch& batch);
    // Prepare, then Draw.
    void DrawSorted(GeometryBatch& batch) {
        Prepare();
        Draw(batch);
    }
    // Whether DrawSorted leaves out the hidden parts of back-end sprites (on by default).
    void SetHideCovered(bool hide) { hideCovered_ = hide; }
    // Items added since Begin.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Items of the last DrawSorted left out whole, every pixel of them hidden by nearer ones.
    int HiddenCount() const { return hidden_; }
    // Sprites of the last DrawSorted that the back end drew itself, without vertices.
    int SpriteDraws() const { return spriteDraws_; }

    // An 8-bit vertex colour from a 0..1 colour (clamped).
    static RenderVertex Vertex(float x, float y, Color color, float u = 0.0f, float v = 0.0f);

private:
    // A polygon of vertices (filled as rows by the back end when `fill`, in the tint's
    // colour), or (with spans) a sprite the back end draws at (x, y).
    struct Item {
        bool fill;
        TextureId texture;
        uint32_t firstVertex;
        uint32_t vertexCount;
        const SpanImage* spans;
        int x, y;
        uint8_t tint[4];
        uint32_t firstPiece;
        uint32_t pieceCount;
        // A sprite quad the back end scales itself: where it lies on the screen and the part
        // of that surely opaque (empty when left >= right), in whole pixels; `hidden` when
        // nearer opaque pixels cover all of it.
        bool culled;
        bool hidden;
        int left, top, right, bottom;
        int coreLeft, coreTop, coreRight, coreBottom;
    };
    void AddItem(float depth, int sortingOrder, TextureId texture, const RenderVertex* vertices, int count);
    void AddSpanItem(float depth, int sortingOrder, const SpanImage& spans, int x, int y, Color color);
    // Front to back: keeps, for every sprite and face the back end draws itself, the parts of
    // its rows that no nearer opaque pixel covers.
    void FindVisiblePieces();
    void FindVisiblePieces(Item& item);
    void FindVisibleRuns(Item& item);
    // For a quad the back end scales: hidden when its rectangle is covered, else covers its core.
    void FindWhetherHidden(Item& item);
    // Makes the last item added a sprite quad covering (left, top, right, bottom) whose
    // opaque part is the sprite's opaque core, mirrored when `flipX`.
    void MarkAsSpriteQuad(const Sprite& sprite, bool flipX, float left, float top, float right, float bottom);
    // A sprite covering the screen rectangle from (left, top), `width` x `height` pixels,
    // snapped to whole pixels.
    void AddScreenSprite(float depth, float left, float top, float width, float height, Color color,
                         const Sprite& sprite, bool flipX, int sortingOrder);

    CameraView view_{Vector3::Zero(), Quaternion::Identity(), 60.0f, 0.3f, 1000.0f, 1, 1};
    RenderBackend* backend_ = nullptr;
    std::vector<Item> items_;
    std::vector<uint64_t> keys_;  // each item's DrawOrder key
    std::vector<uint32_t> order_;
    std::vector<RenderVertex> vertices_;
    std::vector<SpanImage::Piece> pieces_;
    DrawOrder sorter_;
    CoverageMask mask_;
    OpaqueCore cores_;
    bool walkFrontToBack_ = false;
    bool masked_ = false;
    bool hideCovered_ = true;
    int hidden_ = 0;
    int spriteDraws_ = 0;
};

}  // namespace engine
