#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which pixels of a picture are already covered by something opaque, one bit a pixel, for
// drawing nearer things first and leaving out what they hide. Rows are kept as 64-bit words,
// so a run of pixels is tested and covered a word at a time.
class CoverageMask {
public:
    // A mask of `width` x `height` pixels, none covered.
    void Reset(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Calls `visible(x0, x1)` for each stretch of pixels x0 <= x < x1 of row y, within
    // from <= x < to, that is not covered, left to right. The row and the range must lie on
    // the mask.
    template <typename Visible>
    void ForEachUncovered(int y, int from, int to, Visible&& visible) const {
        int x = from;
        while (x < to) {
            x = NextUncovered(y, x, to);
            if (x >= to) return;
            const int end = NextCovered(y, x, to);
            visible(x, end);
            x = end;
        }
    }
    // True when every pixel from <= x < to of row y is covered.
    bool Covered(int y, int from, int to) const { return NextUncovered(y, from, to) >= to; }
    // Marks pixels from <= x < to of row y as covered.
    void Cover(int y, int from, int to);

private:
    // The first pixel at or after x and before `to` that is (not) covered; `to` when none.
    int NextUncovered(int y, int x, int to) const;
    int NextCovered(int y, int x, int to) const;
    const uint64_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * wordsPerRow_; }

    int width_ = 0;
    int height_ = 0;
    size_t wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
};

}  // namespace engine
