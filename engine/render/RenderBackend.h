#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/SpanImage.h"

namespace engine {

class Sprite;

// A 2D vertex in target pixels (x from the left, y from the top), an 8-bit colour that
// multiplies the texture, and texture coordinates 0..1. Laid out like SDL_Vertex so the SDL
// back end hands arrays of them over without copying.
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    float u = 0.0f;
    float v = 0.0f;
};

// Back-end handle of an uploaded texture; 0 draws untextured (vertex colour only).
using TextureId = uint32_t;

// How a line of text is rasterised. The fill colour is opaque; alpha is applied through the
// vertex colour so a fading label reuses its texture.
struct TextStyle {
    int pixelSize = 28;
    bool bold = true;
    uint8_t r = 255, g = 255, b = 255;
    // Outline thickness in pixels around every glyph; 0 draws none.
    int outlinePixels = 0;
    uint8_t outlineR = 0, outlineG = 0, outlineB = 0;
};

// Where a sprite's pixels sit: a texture and the rectangle of it that holds them, as texture
// coordinates (small sprites share atlas pages, so the rectangle is usually part of a page).
struct SpriteImage {
    TextureId texture = 0;
    float u0 = 0.0f, v0 = 0.0f;  // top-left corner
    float u1 = 1.0f, v1 = 1.0f;  // bottom-right corner
    // The pixels are already mirrored left to right (a copy made for a mirrored draw).
    bool mirrored = false;
    // Whole pixels of a copy made at a size that were left out on each side because they are
    // transparent: the texture covers the drawn rectangle shrunk by these.
    int trimLeft = 0, trimTop = 0, trimRight = 0, trimBottom = 0;
    // The copy's pixels as runs, when the back end draws them itself (a software target):
    // DrawSpanImage draws it without vertices, and its opaque runs tell what it hides.
    const SpanImage* spans = nullptr;

    // Texture coordinates of the point (u, v) of the sprite, each 0..1 from its top left.
    float U(float u) const { return u0 + (u1 - u0) * u; }
    float V(float v) const { return v0 + (v1 - v0) * v; }
};

// One line of text rasterised into a texture, `width` x `height` pixels.
struct TextImage {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
};

// What the renderer needs from a drawing back end. Implemented under engine/render/sdl/ for
// a window and for an off-screen software surface. Blending is straight alpha ("over").
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size of the drawing target in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The window or surface changed size (headless: a new surface of that size).
    virtual void Resize(int width, int height) = 0;
    // Paints the whole target `color`; pixels set in `covered` (of the target's size), which
    // something opaque paints over later, may be left out.
    virtual void Clear(Color color, const CoverageMask* covered = nullptr) = 0;
    // Where a sprite is drawn from, uploaded on first use and again when its revision changes;
    // a texture of 0 when it cannot be uploaded.
    virtual SpriteImage SpriteTexture(const Sprite& sprite) = 0;
    // Where a sprite is drawn from when it covers exactly `pixelWidth` x `pixelHeight` pixels
    // (both at least 1), mirrored left to right when `mirrored`. A back end that scales slowly
    // (SDL's software renderer) hands out a copy made at that size, mirrored as asked
    // (image.mirrored), so the draw is a plain copy; others hand out SpriteTexture's image.
    virtual SpriteImage SizedSpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight, bool mirrored) = 0;
    // Paints the whole target opaque with a vertical gradient from `top` to `bottom`; the
    // picture is kept from frame to frame until the colours or the size change. Pixels set in
    // `covered` (of the target's size), which something opaque paints over later, may be
    // left out.
    virtual void DrawVerticalGradient(Color top, Color bottom, const CoverageMask* covered = nullptr) = 0;
    // True when the back end fills rows of pixels itself (FillRuns), as a software target does.
    virtual bool FillsRuns() const = 0;
    // Fills pixels x0 <= x < x1 of row y of each run, all on the target, with the opaque
    // colour `rgba`, in order with the geometry drawn before.
    virtual void FillRuns(const uint8_t rgba[4], const SpanImage::Piece* runs, int count) = 0;
    // A cached texture of one line of text; an empty image when no font is available or the
    // text is empty. Textures unused for a while are dropped by EndFrame.
    virtual TextImage TextTexture(const std::string& text, const TextStyle& style) = 0;
    // Width in pixels of the image TextTexture would give for this one line, without making
    // it; 0 when no font is available or the text is empty.
    virtual int TextWidth(const std::string& text, const TextStyle& style) = 0;
    // Draws indexed triangles; `indices` index into `vertices`. Without `blend` untextured
    // triangles overwrite what is under them (opaque geometry: faster in software).
    virtual void DrawGeometry(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                              int indexCount, bool blend) = 0;
    // Draws `image` (a SpriteImage's spans from this back end) with its top left at pixel
    // (x, y), each pixel multiplied by `tint` (r, g, b, a), in order with the geometry drawn
    // before it; only the rows' parts in `pieces` when given.
    virtual void DrawSpanImage(const SpanImage& image, int x, int y, const uint8_t tint[4],
                               const SpanImage::Piece* pieces, int pieceCount) = 0;
    // Pixels written since the back end was made, counting what it paints itself and the area
    // of the triangles it hands to SDL (benchmarks read the difference over a frame).
    virtual uint64_t PixelsWritten() const = 0;
    // Shows the frame (window) and ages the text cache.
    virtual void EndFrame() = 0;
    // The target's pixels: rows top to bottom, 4 bytes (r, g, b, a) a pixel.
    virtual std::vector<uint8_t> ReadPixels() = 0;
};

}  // namespace engine
