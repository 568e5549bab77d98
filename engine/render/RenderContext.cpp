/*
 * Collects a frame's polygons, billboards and sprites in screen pixels, sorts them by depth and
 * paints them back to front. The Add calls project and cull their shape at once and append at most
 * one item with its sort key, so items_ and keys_ share an index. Prepare sorts into order_, then
 * walks it backwards, marking opaque pixels in mask_ and writing the stretches still visible to
 * pieces_. Draw follows order_ forwards, sending plain polygons to the batch and the rest straight
 * to the back end. The calls must run as Begin, Add, Prepare, Draw.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/TriangleSpans.h"

namespace engine {
namespace {

// Sizes the fixed arrays in AddWorldPolygon, which drops a polygon with more corners than this.
constexpr int kMaxPolygonCorners = 24;
// The largest side, in pixels, a sprite's scaled picture is asked for at.
constexpr float kLargestSpriteSide = 65536.0f;

// Position and texture coordinates are cut together in view space, before projection, so a new
// corner gets the texture point that belongs to its place on the edge.
struct ViewCorner {
    Vector3 position;
    Vector2 uv;
};

// A clipping plane in view space: corners with Dot(normal, p) + offset >= 0 are kept.
struct ClipPlane {
    // Need not be of unit length: clipping uses only the sign of a distance and the ratio of two.
    Vector3 normal;
    float offset;
    float Distance(Vector3 p) const { return Dot(normal, p) + offset; }
};

// Sutherland-Hodgman against one plane; returns the corner count kept (at most count + 1).
int ClipToPlane(const ViewCorner* in, int count, const ClipPlane& plane, ViewCorner* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const ViewCorner& a = in[i];
        const ViewCorner& b = in[(i + 1) % count];
        const float da = plane.Distance(a.position);
        const float db = plane.Distance(b.position);
        // A corner exactly on the plane counts as inside, here and in the crossing test below.
        if (da >= 0.0f) out[kept++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // One distance is negative and the other is not, so the divisor cannot be zero. With
            // da 3 and db -1, t is 0.75: the cut lies three quarters of the way from a to b.
            const float t = da / (da - db);
            out[kept++] = {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return kept;
}

// The near plane, then a guard band one screen wide around the view: SDL's software
// rasteriser works in fixed point and draws long ground polygons wrongly when a corner
// projects tens of thousands of pixels off screen, as corners just past the near plane do.
int ClipToView(ViewCorner* corners, int count, const CameraView& view, ViewCorner* scratch) {
    const float ppu = view.PixelsPerUnit(1.0f);
    // The side planes are pixel limits multiplied through by depth, which keeps them linear. At a
    // width of 800 the reach is 1200, so ppu * x / z may go down to -1200, which is pixel 400 -
    // 1200 = -800.
    const float reachX = 1.5f * static_cast<float>(view.Width());  // half width + one screen
    const float reachY = 1.5f * static_cast<float>(view.Height());
    const ClipPlane planes[] = {
        {{0, 0, 1}, -view.NearClip()}, {{ppu, 0, reachX}, 0.0f},  // pixel x >= -width
        {{-ppu, 0, reachX}, 0.0f},                                // pixel x <= 2 width
        {{0, ppu, reachY}, 0.0f},                                 // pixel y <= 2 height
        {{0, -ppu, reachY}, 0.0f},                                // pixel y >= -height
    };
    // Each plane reads one buffer and writes the other, so both need room for the starting corners
    // plus one more per plane.
    ViewCorner* from = corners;
    ViewCorner* to = scratch;
    for (const ClipPlane& plane : planes) {
        count = ClipToPlane(from, count, plane, to);
        // Fewer than three corners enclose no area, and later planes could not bring any back.
        if (count < 3) return 0;
        std::swap(from, to);
    }
    // The buffers swap once per plane, so after an odd number of planes the result lies in scratch
    // and has to be copied to where the caller looks for it.
    if (from != corners) std::copy(from, from + count, corners);
    return count;
}

}  // namespace

RenderVertex RenderContext::Vertex(float x, float y, Color color, float u, float v) {
    return {x,
            y,
            Color::ChannelToByte(color.r),
            Color::ChannelToByte(color.g),
            Color::ChannelToByte(color.b),
            Color::ChannelToByte(color.a),
            u,
            v};
}

// Clearing the vectors keeps their capacity for the next frame. order_ and pieces_ still describe
// the previous frame until Prepare runs, so Draw must not come before it.
void RenderContext::Begin(const CameraView& view, RenderBackend& backend) {
    view_ = view;
    backend_ = &backend;
    items_.clear();
    keys_.clear();
    vertices_.clear();
    walkFrontToBack_ = false;
}

// Needs at least one vertex, because the first one's colour is read whatever the count.
void RenderContext::AddItem(float depth, int sortingOrder, TextureId texture, const RenderVertex* vertices, int count) {
    // One opaque colour without a texture: the back end may fill its rows itself.
    bool fill = texture == 0 && count >= 3 && backend_->FillsRuns();
    for (int i = 0; i < count && fill; ++i) {
        const RenderVertex& v = vertices[i];
        fill = v.a == 255 && v.r == vertices[0].r && v.g == vertices[0].g && v.b == vertices[0].b;
    }
    // The first corner stands for the whole item: FillRuns paints in this colour, and
    // FindWhetherHidden reads its alpha to decide whether a sprite quad can hide anything.
    const uint8_t colour[4] = {vertices[0].r, vertices[0].g, vertices[0].b, vertices[0].a};
    // Vertices are referred to by index, not by pointer, because vertices_ may move its storage as
    // later items are added.
    items_.push_back(Item{fill,
                          texture,
                          static_cast<uint32_t>(vertices_.size()),
                          static_cast<uint32_t>(count),
                          nullptr,
                          0,
                          0,
                          {colour[0], colour[1], colour[2], colour[3]},
                          0,
                          0,
                          false,
                          false,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          0});
    walkFrontToBack_ = walkFrontToBack_ || fill;
    // Pushed together with the item: the sort hands back positions in keys_, which Draw uses as
    // positions in items_.
    keys_.push_back(DrawOrder::Key(sortingOrder, depth));
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

// Keeps the address of `spans`, not a copy, so the image must stay alive and in place until Draw
// has run.
void RenderContext::AddSpanItem(float depth, int sortingOrder, const SpanImage& spans, int x, int y, Color color) {
    // Only the colour bytes of this vertex are used; it is never drawn.
    const RenderVertex tint = Vertex(0, 0, color);
    items_.push_back(Item{false, 0, 0, 0, &spans, x, y, {tint.r, tint.g, tint.b, tint.a}, 0, 0, false, false, 0,
                          0,     0, 0, 0, 0,      0, 0});
    keys_.push_back(DrawOrder::Key(sortingOrder, depth));
    walkFrontToBack_ = true;
}

void RenderContext::AddWorldPolygon(const Vector3* corners, const Vector2* uvs, int count, Color color,
                                    TextureId texture, int sortingOrder, float depthBias) {
    if (count < 3 || count > kMaxPolygonCorners || color.a <= 0.0f) return;
    ViewCorner inView[kMaxPolygonCorners];
    float farthest = -INFINITY;
    float nearest = INFINITY;
    for (int i = 0; i < count; ++i) {
        inView[i] = {view_.ToView(corners[i]), uvs ? uvs[i] : Vector2{}};
        farthest = std::max(farthest, inView[i].position.z);
        nearest = std::min(nearest, inView[i].position.z);
    }
    // Rejects only a polygon wholly outside the depth range. One that crosses the far plane stays
    // whole, as ClipToView has no far plane.
    if (farthest < view_.NearClip() || nearest > view_.FarClip()) return;
    // Five planes add at most five corners.
    ViewCorner clipped[kMaxPolygonCorners + 5];
    ViewCorner scratch[kMaxPolygonCorners + 5];
    std::copy(inView, inView + count, clipped);
    const int kept = ClipToView(clipped, count, view_, scratch);
    if (kept < 3) return;
    RenderVertex out[kMaxPolygonCorners + 5];
    for (int i = 0; i < kept; ++i) {
        const Vector2 pixel = view_.ViewToPixel(clipped[i].position);
        out[i] = Vertex(pixel.x, pixel.y, color, clipped[i].uv.x, clipped[i].uv.y);
    }
    // The depth comes from the corners before clipping, so cutting a polygon at the screen's guard
    // band does not change its place in the painting order.
    AddItem(farthest + depthBias, sortingOrder, texture, out, kept);
}

void RenderContext::AddBillboard(Vector3 anchor, Vector2 size, Vector2 pivot, Color color, TextureId texture,
                                 bool flipX, int sortingOrder, float depthBias, Vector2 uvMin, Vector2 uvMax) {
    if (color.a <= 0.0f) return;
    const Vector3 center = view_.ToView(anchor);
    // The rectangle faces the camera and so has a single depth, which lets the anchor decide
    // alone.
    if (center.z < view_.NearClip() || center.z > view_.FarClip()) return;
    const Vector2 pixel = view_.ViewToPixel(center);
    const float scale = view_.PixelsPerUnit(center.z);
    // The pivot counts from the bottom left while pixel y grows downward. With the anchor at pixel
    // (400, 300), pivot (0.5, 0), size 2 x 3 and scale 100, the rectangle runs from 300 to 500
    // across and from 0 to 300 down.
    const float left = pixel.x - pivot.x * size.x * scale;
    const float right = left + size.x * scale;
    const float bottom = pixel.y + pivot.y * size.y * scale;
    const float top = bottom - size.y * scale;
    if (right < 0.0f || left > static_cast<float>(view_.Width()) || bottom < 0.0f ||
        top > static_cast<float>(view_.Height())) {
        return;
    }
    const float u0 = flipX ? uvMax.x : uvMin.x;
    const float u1 = flipX ? uvMin.x : uvMax.x;
    // Sprite rows run top to bottom, so v grows downward on screen.
    const RenderVertex quad[4] = {Vertex(left, top, color, u0, uvMin.y), Vertex(right, top, color, u1, uvMin.y),
                                  Vertex(right, bottom, color, u1, uvMax.y), Vertex(left, bottom, color, u0, uvMax.y)};
    // The quad is not marked as culled, so unless AddItem makes it a fill it is drawn even where
    // nearer sprites cover it.
    AddItem(center.z + depthBias, sortingOrder, texture, quad, 4);
}

void RenderContext::AddSprite(Vector3 anchor, Vector2 size, Vector2 pivot, Color color, const Sprite& sprite,
                              bool flipX, int sortingOrder, float depthBias) {
    if (color.a <= 0.0f) return;
    // A negative width toggles the mirroring instead of forcing it: a width of -2 with flipX set
    // becomes 2 unmirrored.
    if (size.x < 0.0f) {
        size.x = -size.x;
        flipX = !flipX;
    }
    // A negative height only loses its sign; it does not turn the sprite upside down.
    size.y = std::abs(size.y);
    const Vector3 center = view_.ToView(anchor);
    if (center.z < view_.NearClip() || center.z > view_.FarClip()) return;
    const Vector2 pixel = view_.ViewToPixel(center);
    const float scale = view_.PixelsPerUnit(center.z);
    const float width = size.x * scale;
    const float height = size.y * scale;
    AddScreenSprite(center.z + depthBias, pixel.x - pivot.x * width, pixel.y + pivot.y * height - height, width, height,
                    color, sprite, flipX, sortingOrder);
}

void RenderContext::AddGroundSprite(Vector3 center, float halfX, float halfZ, Color color, const Sprite& sprite,
                                    int sortingOrder) {
    if (color.a <= 0.0f) return;
    const Vector3 nearEdge = view_.ToView(center - Vector3{0, 0, halfZ});
    const Vector3 farEdge = view_.ToView(center + Vector3{0, 0, halfZ});
    const Vector3 middle = view_.ToView(center);
    // There is no clipping here: a mark that reaches past either depth limit is dropped whole.
    if (nearEdge.z < view_.NearClip() || farEdge.z > view_.FarClip()) return;
    const Vector2 nearPixel = view_.ViewToPixel(nearEdge);
    const Vector2 farPixel = view_.ViewToPixel(farEdge);
    // One width serves the whole rectangle, taken at the depth of the centre: a halfX of 0.5 at 80
    // pixels per unit gives 80 pixels.
    const float width = 2.0f * halfX * view_.PixelsPerUnit(middle.z);
    // Takes whichever edge projects higher, so the height below is never negative.
    const float top = std::min(nearPixel.y, farPixel.y);
    const float height = std::abs(nearPixel.y - farPixel.y);
    const float left = view_.ViewToPixel(middle).x - width * 0.5f;
    AddScreenSprite(farEdge.z, left, top, width, height, color, sprite, false, sortingOrder);
}

void RenderContext::AddScreenSprite(float depth, float left, float top, float width, float height, Color color,
                                    const Sprite& sprite, bool flipX, int sortingOrder) {
    // A sprite placed or sized by a value that is not a number (an infinite scale, a collapsed
    // camera) has no place on the screen.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height)) return;
    // The size is rounded apart from the position, so a sprite that moves at constant depth keeps
    // its pixel size and can go on using the same copy. A left of 10.7 and a width of 20.9 cover
    // pixels 10 to 30; a width of 0.4 still gets one pixel, the least the back end accepts.
    const float spanX = std::max(1.0f, std::floor(width));
    const float spanY = std::max(1.0f, std::floor(height));
    const float x0 = std::floor(left);
    const float y0 = std::floor(top);
    const float x1 = x0 + spanX;
    const float y1 = y0 + spanY;
    if (x1 < 0.0f || x0 > static_cast<float>(view_.Width()) || y1 < 0.0f || y0 > static_cast<float>(view_.Height())) {
        return;
    }
    // The picture is asked for at its size on the screen; one larger than any screen is drawn
    // stretched from the sprite's own pixels (and mirrored by its texture coordinates).
    const bool ownPixels = spanX > kLargestSpriteSide || spanY > kLargestSpriteSide;
    const int w = ownPixels ? sprite.Width() : static_cast<int>(spanX);
    const int h = ownPixels ? sprite.Height() : static_cast<int>(spanY);
    const SpriteImage image = backend_->SizedSpriteTexture(sprite, w, h, flipX && !ownPixels);
    if (image.texture == 0) return;
    // A span item carries no mirror flag, so the copy must already face the way the back end was
    // asked for.
    if (image.spans && image.mirrored == (flipX && !ownPixels)) {
        // The copy leaves out transparent columns and rows, so its own top left lies further in
        // than the sprite's.
        AddSpanItem(depth, sortingOrder, *image.spans, static_cast<int>(x0) + image.trimLeft,
                    static_cast<int>(y0) + image.trimTop, color);
        return;
    }
    // A copy that is already mirrored must not have its coordinates swapped too, or it would be
    // flipped back.
    const bool mirrorByUv = flipX && !image.mirrored;
    const float u0 = mirrorByUv ? image.u1 : image.u0;
    const float u1 = mirrorByUv ? image.u0 : image.u1;
    // Shrinks the quad by the margins the texture lacks, so its pixels are not stretched over
    // them: 100 to 164 with trims of 4 and 6 becomes 104 to 158.
    const float l = x0 + static_cast<float>(image.trimLeft);
    const float r = x1 - static_cast<float>(image.trimRight);
    const float t = y0 + static_cast<float>(image.trimTop);
    const float b = y1 - static_cast<float>(image.trimBottom);
    const RenderVertex quad[4] = {Vertex(l, t, color, u0, image.v0), Vertex(r, t, color, u1, image.v0),
                                  Vertex(r, b, color, u1, image.v1), Vertex(l, b, color, u0, image.v1)};
    AddItem(depth, sortingOrder, image.texture, quad, 4);
    // Has to follow AddItem directly because it edits the last item. It gets the untrimmed
    // rectangle, since the opaque core is given as fractions of the whole sprite.
    MarkAsSpriteQuad(sprite, flipX, x0, y0, x1, y1);
}

void RenderContext::MarkAsSpriteQuad(const Sprite& sprite, bool flipX, float left, float top, float right,
                                     float bottom) {
    // Kept within the 16-bit pieces and far off screen alike.
    const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -30000.0f, 30000.0f)); };
    Item& item = items_.back();
    item.culled = true;
    item.left = pixel(left);
    item.top = pixel(top);
    item.right = pixel(right);
    item.bottom = pixel(bottom);
    const OpaqueCore::Rect& core = cores_.Of(sprite);
    // Mirroring swaps the two sides: a core from 0.2 to 0.7 becomes 0.3 to 0.8.
    const float coreLeft = flipX ? 1.0f - core.right : core.left;
    const float coreRight = flipX ? 1.0f - core.left : core.right;
    // Scaling (nearest or filtered) may soften the core's edge pixels: two are given up.
    constexpr float kMargin = 2.0f;
    const float w = right - left, h = bottom - top;
    // Rounds inward before giving up the margin, since a pixel wrongly claimed as opaque would
    // remove something visible behind it. For a quad from 100 to 200 and a core from 0.25 to 0.75
    // the claimed stretch is 127 to 173. A very small core ends with left past right and claims
    // nothing.
    item.coreLeft = pixel(std::ceil(left + coreLeft * w) + kMargin);
    item.coreRight = pixel(std::floor(left + coreRight * w) - kMargin);
    item.coreTop = pixel(std::ceil(top + core.top * h) + kMargin);
    item.coreBottom = pixel(std::floor(top + core.bottom * h) - kMargin);
    walkFrontToBack_ = true;
}

void RenderContext::Prepare() {
    // The visibility walk reads order_, so sorting has to come first.
    sorter_.Sort(keys_, order_);
    FindVisiblePieces();
}

// Nothing is flushed after the loop, so the last polygons may still be waiting in `batch` on
// return.
void RenderContext::Draw(GeometryBatch& batch) {
    spriteDraws_ = 0;
    for (uint32_t index : order_) {
        const Item& item = items_[index];
        if (item.fill) {
            // The back end paints at once, so polygons that lie further back must leave the batch
            // first or they would land on top of this fill.
            batch.Flush();
            backend_->FillRuns(item.tint, pieces_.data() + item.firstPiece, static_cast<int>(item.pieceCount));
        } else if (!item.spans) {
            if (item.hidden) continue;
            batch.AddPolygon(item.texture, vertices_.data() + item.firstVertex, static_cast<int>(item.vertexCount));
        } else if (item.pieceCount > 0) {
            // What the batch holds lies under the sprite.
            batch.Flush();
            ++spriteDraws_;
            backend_->DrawSpanImage(*item.spans, item.x, item.y, item.tint, pieces_.data() + item.firstPiece,
                                    static_cast<int>(item.pieceCount));
        }
    }
}

void RenderContext::FindVisiblePieces() {
    pieces_.clear();
    hidden_ = 0;
    // With hiding off the walk below still runs, because fills and span sprites are drawn only
    // from the pieces it records; the mask then stays empty and Covered gives nullptr.
    masked_ = walkFrontToBack_ && hideCovered_;
    if (!walkFrontToBack_) return;
    mask_.Reset(view_.Width(), view_.Height());
    // Nearest first: when an item is reached, the mask holds only what will be painted over it
    // later. Polygons that are neither fills nor sprite items are passed by; they hide nothing and
    // are not tested.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Item& item = items_[*it];
        if (item.fill) {
            FindVisibleRuns(item);
        } else if (item.culled) {
            FindWhetherHidden(item);
            if (item.hidden) ++hidden_;
        } else if (item.spans) {
            FindVisiblePieces(item);
            if (item.pieceCount == 0) ++hidden_;
        }
    }
}

void RenderContext::FindWhetherHidden(Item& item) {
    const int left = std::max(item.left, 0), right = std::min(item.right, mask_.Width());
    const int top = std::max(item.top, 0), bottom = std::min(item.bottom, mask_.Height());
    // A quad with no pixel on the target is not called hidden; it goes to the batch like a visible
    // one.
    item.hidden = hideCovered_ && left < right && top < bottom;
    // Stops at the first row with an uncovered pixel, so a visible quad usually costs few tests.
    for (int y = top; y < bottom && item.hidden; ++y) item.hidden = mask_.Covered(y, left, right);
    // A hidden quad has nothing to add to the mask, and a translucent tint lets what is behind
    // show through.
    if (item.hidden || !hideCovered_ || item.tint[3] != 255) return;
    const int coreLeft = std::max(item.coreLeft, 0), coreRight = std::min(item.coreRight, mask_.Width());
    if (coreLeft >= coreRight) return;
    for (int y = std::max(item.coreTop, 0); y < std::min(item.coreBottom, mask_.Height()); ++y) {
        mask_.Cover(y, coreLeft, coreRight);
    }
}

void RenderContext::FindVisibleRuns(Item& item) {
    // Items are walked one at a time, so each one's pieces lie together in pieces_ and a start and
    // a count describe them.
    item.firstPiece = static_cast<uint32_t>(pieces_.size());
    const RenderVertex* v = vertices_.data() + item.firstVertex;
    // The polygon's fan, as the batch would hand it over; triangles that share an edge
    // neither overlap nor leave gaps, so each may cover what it fills at once.
    for (uint32_t i = 1; i + 1 < item.vertexCount; ++i) {
        TriangleSpans::ForEachRun(
            {v[0].x, v[0].y}, {v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, mask_.Width(), mask_.Height(),
            [this](int y, int x0, int x1) {
                mask_.Claim(y, x0, x1, hideCovered_, [&](int a, int b) {
                    // Runs of a fill are stored in target pixels, unlike those of a span sprite,
                    // which count from the image's corner.
                    pieces_.push_back({static_cast<int16_t>(y), static_cast<int16_t>(a), static_cast<int16_t>(b)});
                });
            });
    }
    item.pieceCount = static_cast<uint32_t>(pieces_.size()) - item.firstPiece;
}

void RenderContext::FindVisiblePieces(Item& item) {
    const SpanImage& image = *item.spans;
    item.firstPiece = static_cast<uint32_t>(pieces_.size());
    // A sprite made translucent by its tint hides nothing.
    const bool hides = hideCovered_ && item.tint[3] == 255;
    const int width = mask_.Width();
    // Limits the rows to those on the target: at y -10 the walk starts at image row 10, and at y
    // 580 on a target 600 high it ends before row 20.
    const int fromRow = std::max(0, -item.y);
    const int toRow = std::min(image.Height(), mask_.Height() - item.y);
    for (int row = fromRow; row < toRow; ++row) {
        const SpanImage::RowExtent& extent = image.Extent(row);
        const int from = std::max(0, item.x + extent.from);
        const int to = std::min(width, item.x + extent.to);
        if (from >= to) continue;
        // The row is tested as one stretch (its gaps are drawn as nothing) and hides what its
        // longest opaque run covers: a little less than it could, in one step.
        const int y = item.y + row;
        // A row hidden whole hides nothing more: its opaque run is covered already.
        if (mask_.Covered(y, from, to)) continue;
        const auto r = static_cast<int16_t>(row);
        // Only reports the uncovered stretches and marks nothing, because the row may hold
        // translucent pixels; its opaque run is covered separately below.
        mask_.Claim(y, from, to, false, [&](int x0, int x1) {
            // Back to image coordinates: for a sprite at x 50, visible pixels 60 to 90 are stored
            // as 10 to 40.
            pieces_.push_back({r, static_cast<int16_t>(x0 - item.x), static_cast<int16_t>(x1 - item.x)});
        });
        if (hides && extent.opaqueFrom < extent.opaqueTo) {
            // Clipped to the target again, as the opaque run may reach past an edge that the
            // visible stretch was cut at.
            const int coverFrom = std::max(0, item.x + extent.opaqueFrom);
            const int coverTo = std::min(width, item.x + extent.opaqueTo);
            if (coverFrom < coverTo) mask_.Cover(y, coverFrom, coverTo);
        }
    }
    item.pieceCount = static_cast<uint32_t>(pieces_.size()) - item.firstPiece;
}

}  // namespace engine
