/*
 * Checks the two parts of span drawing: a mask that records which pixels of a row are already
 * covered, and an image stored as runs of visible pixels. The mask tests compare reported gaps
 * with ranges worked out by hand. The image tests compare a run-based draw with the same picture
 * blended one pixel at a time by BlendScalar, so both paths must agree bit for bit. Ranges are
 * half open: the end column is not included.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/CoverageMask.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SpanImage.h"

using engine::CoverageMask;
using engine::SpanImage;

namespace {

using Stretches = std::vector<std::pair<int, int>>;

// Gathers the callback's gaps in the order they are reported, so comparisons also check that they
// run left to right.
Stretches Uncovered(const CoverageMask& mask, int y, int from, int to) {
    Stretches found;
    mask.ForEachUncovered(y, from, to, [&](int x0, int x1) { found.emplace_back(x0, x1); });
    return found;
}

TEST(CoverageMaskTest, CoveredRunsAreLeftOutAcrossWordEdges) {
    CoverageMask mask;
    mask.Reset(200, 3);
    mask.Cover(1, 10, 70);    // over the first word's end
    mask.Cover(1, 128, 140);  // from a word's first bit
    mask.Cover(1, 60, 64);    // inside what is covered already
    EXPECT_EQ(Uncovered(mask, 1, 0, 200), (Stretches{{0, 10}, {70, 128}, {140, 200}}));
    EXPECT_EQ(Uncovered(mask, 1, 20, 30), Stretches{});
    // Both ends of the query fall in covered runs, 65 in [10, 70) and 135 in [128, 140), so the
    // gap between them is all that is left.
    EXPECT_EQ(Uncovered(mask, 1, 65, 135), (Stretches{{70, 128}}));
    EXPECT_EQ(Uncovered(mask, 0, 0, 200), (Stretches{{0, 200}}));
    EXPECT_TRUE(mask.Covered(1, 10, 70));
    // Column 9 alone is uncovered, and one such pixel is enough to fail the range.
    EXPECT_FALSE(mask.Covered(1, 9, 70));
    EXPECT_FALSE(mask.Covered(2, 10, 70));

    // Claiming reports what was uncovered, then covers the whole range.
    Stretches claimed;
    mask.Claim(1, 5, 150, true, [&](int x0, int x1) { claimed.emplace_back(x0, x1); });
    EXPECT_EQ(claimed, (Stretches{{5, 10}, {70, 128}, {140, 150}}));
    EXPECT_TRUE(mask.Covered(1, 5, 150));
    EXPECT_EQ(Uncovered(mask, 1, 0, 200), (Stretches{{0, 5}, {150, 200}}));
    claimed.clear();
    // With false the gaps are reported but the row is left uncovered.
    mask.Claim(2, 0, 200, false, [&](int x0, int x1) { claimed.emplace_back(x0, x1); });
    EXPECT_EQ(claimed, (Stretches{{0, 200}}));
    EXPECT_FALSE(mask.Covered(2, 0, 1));

    mask.Reset(200, 3);
    EXPECT_EQ(Uncovered(mask, 1, 0, 200), (Stretches{{0, 200}}));
}

// A 6 x 3 picture, RGBA bytes: row 0 transparent, translucent, two opaque, transparent,
// opaque; row 1 all opaque; row 2 all transparent.
std::vector<uint8_t> Picture() {
    const uint8_t alphas[3][6] = {{0, 128, 255, 255, 0, 255}, {255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0}};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Red rises and blue falls with the column, and green changes with the row, so a pixel
            // taken from the wrong place shows. Transparent pixels carry colour too.
            rgba.insert(rgba.end(), {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 + y),
                                     static_cast<uint8_t>(255 - 30 * x), alphas[y][x]});
        }
    }
    return rgba;
}

// What drawing the picture at (x, y) onto `target` must give: each pixel on the target
// blended as it is, one at a time.
std::vector<uint32_t> DrawnPixelByPixel(std::vector<uint32_t> target, int width, int height, int x, int y) {
    const std::vector<uint8_t> rgba = Picture();
    for (int py = 0; py < 3; ++py) {
        for (int px = 0; px < 6; ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            const uint8_t* p = &rgba[static_cast<size_t>(py * 6 + px) * 4];
            // Packs RGBA bytes into a word with alpha on top and blue lowest. Column 1 of row 0 is
            // 40, 100, 225, 128, which becomes 0x802864E1.
            const uint32_t argb =
                uint32_t{p[2]} | (uint32_t{p[1]} << 8) | (uint32_t{p[0]} << 16) | (uint32_t{p[3]} << 24);
            engine::PixelBlend::BlendScalar(
                &target[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)], &argb, 1);
        }
    }
    return target;
}

TEST(SpanImageTest, RunsHoldOnlyWhatShowsAndDrawAsEachPixelBlended) {
    const std::vector<uint8_t> rgba = Picture();
    const SpanImage image(rgba.data(), 6, 3, 6 * 4);
    // Row 0 splits into column 1, columns 2 to 3 and column 5: a change of opacity ends a run just
    // as a transparent gap does.
    ASSERT_EQ(image.RowEnd(0) - image.RowBegin(0), 3);
    EXPECT_EQ(image.RowBegin(0)[0].x, 1);
    EXPECT_FALSE(image.RowBegin(0)[0].opaque);
    EXPECT_EQ(image.RowBegin(0)[1].length, 2);
    EXPECT_TRUE(image.RowBegin(0)[1].opaque);
    EXPECT_EQ(image.RowEnd(1) - image.RowBegin(1), 1);
    EXPECT_EQ(image.RowEnd(2) - image.RowBegin(2), 0);
    // Four visible pixels in row 0 and six in row 1; transparent ones are not stored.
    EXPECT_EQ(image.Pixels().size(), 10u);

    constexpr int kW = 8, kH = 4;
    const std::vector<uint32_t> ground(static_cast<size_t>(kW) * kH, 0xff204060u);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Inside, and cut by each edge of the target.
    const std::pair<int, int> places[] = {{1, 0}, {-2, 1}, {5, -1}, {4, 2}, {-6, 0}, {9, 9}};
    // At (-6, 0) the picture ends just left of the target and at (9, 9) it lies wholly outside, so
    // both must leave the ground untouched.
    for (const auto& [x, y] : places) {
        std::vector<uint32_t> target = ground;
        image.Draw(target.data(), kW, kW, kH, x, y, white);
        EXPECT_EQ(target, DrawnPixelByPixel(ground, kW, kH, x, y)) << "at " << x << "," << y;
    }
}

TEST(SpanImageTest, PiecesLimitWhatIsDrawn) {
    const std::vector<uint8_t> rgba = Picture();
    const SpanImage image(rgba.data(), 6, 3, 6 * 4);
    constexpr int kW = 6, kH = 3;
    std::vector<uint32_t> target(static_cast<size_t>(kW) * kH, 0xff000000u);
    const uint8_t white[4] = {255, 255, 255, 255};
    // A piece is a row, a first column and an end column: columns 2 and 3 of row 1, then column 5
    // of row 0. That makes three pixels, the count Draw returns.
    const SpanImage::Piece pieces[] = {{1, 2, 4}, {0, 5, 6}};
    EXPECT_EQ(image.Draw(target.data(), kW, kW, kH, 0, 0, white, pieces, 2), 3);
    const std::vector<uint32_t> whole =
        DrawnPixelByPixel(std::vector<uint32_t>(static_cast<size_t>(kW) * kH, 0xff000000u), kW, kH, 0, 0);
    for (int i = 0; i < kW * kH; ++i) {
        // In a picture 6 wide, row 1 starts at index 6, so its columns 2 and 3 are 8 and 9.
        const bool inPiece = i == 8 || i == 9 || i == 5;
        EXPECT_EQ(target[static_cast<size_t>(i)], inPiece ? whole[static_cast<size_t>(i)] : 0xff000000u) << i;
    }
}

}  // namespace
