#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture kept as the runs of its rows that show: each run either wholly opaque (drawn as a
// copy) or translucent (blended), transparent pixels left out. Pixels are 32 bits with the
// alpha in the top byte (ARGB8888), the software target's own format, so drawing one is a
// copy or a blend per run with nothing converted. Software back ends keep sprite copies made
// at their drawn size this way; the renderer reads the opaque runs to find what hides what.
class SpanImage {
public:
    struct Run {
        uint16_t x = 0;       // first pixel, from the row's left
        uint16_t length = 0;  // pixels
        bool opaque = false;  // every pixel has alpha 255
        uint32_t first = 0;   // index of the first pixel in Pixels()
    };
    // A piece of a row to draw: pixels x0 <= x < x1 of row y, in the image's own pixels.
    struct Piece {
        int16_t y;
        int16_t x0;
        int16_t x1;
    };

    // What a row shows, for telling quickly what it hides and whether it is hidden: from its
    // first shown pixel to its last, and its longest opaque run (empty ranges when none).
    struct RowExtent {
        uint16_t from = 0, to = 0;
        uint16_t opaqueFrom = 0, opaqueTo = 0;
    };

    SpanImage() = default;
    // From `width` x `height` pixels of RGBA bytes, rows `stride` bytes apart.
    SpanImage(const uint8_t* rgba, int width, int height, int stride);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The runs of row y (0 at the top), left to right.
    const Run* RowBegin(int y) const { return runs_.data() + rowStart_[y]; }
    const Run* RowEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }
    const RowExtent& Extent(int y) const { return extents_[static_cast<size_t>(y)]; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    // Bytes held, for a cache's bound.
    size_t Bytes() const;

    // Draws the image with its top left at (x, y) onto `target` (`targetWidth` x
    // `targetHeight` pixels, rows `pitch` pixels apart), clipped to it, each pixel multiplied
    // by the tint (r, g, b, a, each 0..255). Only the parts of rows in `pieces` are drawn; all
    // of it when `pieces` is null. Returns the pixels written.
    long Draw(uint32_t* target, int pitch, int targetWidth, int targetHeight, int x, int y, const uint8_t tint[4],
              const Piece* pieces = nullptr, int pieceCount = 0) const;

private:
    long DrawRowPart(uint32_t* row, int y, int from, int to, int left, const uint8_t tint[4]) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
    std::vector<Run> runs_;
    std::vector<RowExtent> extents_;  // one a row
    std::vector<uint32_t> pixels_;
};

}  // namespace engine
