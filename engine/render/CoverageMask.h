#pragma once

#include <algorithm>
#include <bit>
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
    // True when every pixel from <= x < to of row y is covered; a stretch within one or two
    // words (any sprite row up to 64 pixels) takes one or two tests.
    bool Covered(int y, int from, int to) const {
        const uint64_t* row = Row(y);
        const int first = from >> 6, last = (to - 1) >> 6;
        if (first == last) {
            const uint64_t span = BitsBetween(from & 63, to - (first << 6));
            return (row[first] & span) == span;
        }
        if (last == first + 1) {
            const uint64_t head = ~uint64_t{0} << (from & 63);
            const uint64_t tail = BitsBetween(0, to - (last << 6));
            return (row[first] & head) == head && (row[last] & tail) == tail;
        }
        return NextUncovered(y, from, to) >= to;
    }
    // Marks pixels from <= x < to of row y as covered.
    void Cover(int y, int from, int to) {
        uint64_t* row = bits_.data() + static_cast<size_t>(y) * wordsPerRow_;
        const int first = from >> 6, last = (to - 1) >> 6;
        if (first == last) {
            row[first] |= BitsBetween(from & 63, to - (first << 6));
            return;
        }
        row[first] |= ~uint64_t{0} << (from & 63);
        for (int w = first + 1; w < last; ++w) row[w] = ~uint64_t{0};
        row[last] |= BitsBetween(0, to - (last << 6));
    }
    // ForEachUncovered and then, when `cover`, Cover, in one pass over the row's words.
    template <typename Visible>
    void Claim(int y, int from, int to, bool cover, Visible&& visible) {
        uint64_t* row = bits_.data() + static_cast<size_t>(y) * wordsPerRow_;
        if ((from >> 6) == ((to - 1) >> 6)) {
            // Within one word, as most sprite rows are: wholly covered or wholly open is one test.
            const int base = from & ~63;
            const uint64_t span = BitsBetween(from - base, to - base);
            uint64_t& word = row[from >> 6];
            const uint64_t uncovered = ~word & span;
            if (uncovered == 0 || uncovered == span) {
                if (cover) word |= span;
                if (uncovered != 0) visible(from, to);
                return;
            }
        }
        int openFrom = 0, openTo = -1;  // the uncovered stretch gathered so far, if any
        for (int x = from; x < to;) {
            const int base = x & ~63;
            const int end = std::min(to, base + 64);
            const uint64_t span = BitsBetween(x - base, end - base);
            uint64_t& word = row[x >> 6];
            uint64_t uncovered = ~word & span;
            if (cover) word |= span;
            while (uncovered != 0) {
                const int start = std::countr_zero(uncovered);
                const int length = std::countr_one(uncovered >> start);
                if (openTo == base + start) {
                    openTo += length;
                } else {
                    if (openTo >= 0) visible(openFrom, openTo);
                    openFrom = base + start;
                    openTo = openFrom + length;
                }
                uncovered &= ~BitsBetween(start, start + length);
            }
            x = end;
        }
        if (openTo >= 0) visible(openFrom, openTo);
    }

private:
    // Bits from <= bit < to of a word (0 <= from < to <= 64).
    static uint64_t BitsBetween(int from, int to) {
        const uint64_t upTo = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
        return upTo & ~((uint64_t{1} << from) - 1);
    }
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
