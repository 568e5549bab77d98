/*
 * Turns an RGBA picture into per-row runs of ARGB pixels and draws them, clipped, onto a 32-bit
 * target. The constructor walks each row, dropping transparent pixels and storing the rest end to
 * end, then derives each row's extent from its runs. Draw clips the image to the target and hands
 * each row, or each requested piece of one, to DrawRowPart, which picks a copy or a blend per run.
 */
#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelBlend.h"

namespace engine {
namespace {

// Bytes 0x11, 0x22, 0x33, 0xFF become 0xFF112233.
uint32_t ToArgb(const uint8_t* p) {
    return uint32_t{p[2]} | (uint32_t{p[1]} << 8) | (uint32_t{p[0]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

SpanImage::SpanImage(const uint8_t* rgba, int width, int height, int stride)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    rowStart_.reserve(static_cast<size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        // A row with no visible pixel adds no runs, so its offset equals the next one and RowBegin
        // meets RowEnd.
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(stride);
        int x = 0;
        while (x < width_) {
            const uint8_t alpha = row[x * 4 + 3];
            if (alpha == 0) {
                ++x;
                continue;
            }
            // A run goes on while the pixels stay of its kind: all opaque or all translucent.
            const bool opaque = alpha == 255;
            // Alphas 0, 255, 255, 128, 0 give an opaque run at x 1 of length 2, then a translucent
            // one at x 3 of length 1. Both fields are 16 bits, so the width must not pass 65535.
            Run run{static_cast<uint16_t>(x), 0, opaque, static_cast<uint32_t>(pixels_.size())};
            while (x < width_ && row[x * 4 + 3] != 0 && (row[x * 4 + 3] == 255) == opaque) {
                pixels_.push_back(ToArgb(row + static_cast<ptrdiff_t>(x) * 4));
                ++x;
            }
            run.length = static_cast<uint16_t>(x - run.x);
            runs_.push_back(run);
        }
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    extents_.resize(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        RowExtent& extent = extents_[static_cast<size_t>(y)];
        if (RowBegin(y) == RowEnd(y)) continue;
        extent.from = RowBegin(y)->x;
        extent.to = static_cast<uint16_t>((RowEnd(y) - 1)->x + (RowEnd(y) - 1)->length);
        for (const Run* run = RowBegin(y); run != RowEnd(y); ++run) {
            // Strictly longer, so the leftmost of equally long opaque runs is kept.
            if (run->opaque && run->length > extent.opaqueTo - extent.opaqueFrom) {
                extent.opaqueFrom = run->x;
                extent.opaqueTo = static_cast<uint16_t>(run->x + run->length);
            }
        }
    }
}

size_t SpanImage::Bytes() const {
    return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(uint32_t) +
           extents_.size() * sizeof(RowExtent);
}

long SpanImage::DrawRowPart(uint32_t* row, int y, int from, int to, int left, const uint8_t tint[4]) const {
    const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;
    long written = 0;
    for (const Run* run = RowBegin(y); run != RowEnd(y); ++run) {
        const int x0 = std::max<int>(run->x, from);
        const int x1 = std::min<int>(run->x + run->length, to);
        if (x0 >= x1) continue;
        const uint32_t* src = pixels_.data() + run->first + (x0 - run->x);
        uint32_t* dst = row + left + x0;
        const int count = x1 - x0;
        // A tint's alpha can make opaque pixels translucent, so a tinted run is blended even when
        // opaque.
        if (tinted) PixelBlend::BlendTinted(dst, src, count, tint[0], tint[1], tint[2], tint[3]);
        else if (run->opaque) std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint32_t));
        else PixelBlend::Blend(dst, src, count);
        written += count;
    }
    return written;
}

long SpanImage::Draw(uint32_t* target, int pitch, int targetWidth, int targetHeight, int x, int y,
                     const uint8_t tint[4], const Piece* pieces, int pieceCount) const {
    // The image's own columns and rows that land on the target.
    const int fromX = std::max(0, -x);
    const int toX = std::min(width_, targetWidth - x);
    const int fromY = std::max(0, -y);
    const int toY = std::min(height_, targetHeight - y);
    if (fromX >= toX || fromY >= toY) return 0;
    const auto rowOf = [&](int imageY) { return target + static_cast<ptrdiff_t>(y + imageY) * pitch; };
    long written = 0;
    if (!pieces) {
        for (int row = fromY; row < toY; ++row) written += DrawRowPart(rowOf(row), row, fromX, toX, x, tint);
        return written;
    }
    // Pieces are drawn as given, so overlapping ones would blend their shared translucent pixels
    // twice. A non-null list with a count of zero draws nothing.
    for (int i = 0; i < pieceCount; ++i) {
        const Piece& p = pieces[i];
        if (p.y < fromY || p.y >= toY) continue;
        written += DrawRowPart(rowOf(p.y), p.y, std::max<int>(fromX, p.x0), std::min<int>(toX, p.x1), x, tint);
    }
    return written;
}

}  // namespace engine
