#include "engine/render/CoverageMask.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// The first set bit of `word` at or after `bit`, as an index in the row; `limit` when none
// within the word.
int FirstSet(uint64_t word, int wordIndex, int bit, int limit) {
    const uint64_t from = word & ~((uint64_t{1} << bit) - 1);
    if (from == 0) return limit;
    return std::min(limit, wordIndex * 64 + std::countr_zero(from));
}

}  // namespace

void CoverageMask::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    wordsPerRow_ = (static_cast<size_t>(width_) + 63) / 64;
    bits_.assign(wordsPerRow_ * static_cast<size_t>(height_), 0);
}

int CoverageMask::NextUncovered(int y, int x, int to) const {
    const uint64_t* row = Row(y);
    while (x < to) {
        const int word = x / 64;
        const int found = FirstSet(~row[word], word, x % 64, to);
        if (found < to) return found;
        x = (word + 1) * 64;
    }
    return to;
}

int CoverageMask::NextCovered(int y, int x, int to) const {
    const uint64_t* row = Row(y);
    while (x < to) {
        const int word = x / 64;
        const int found = FirstSet(row[word], word, x % 64, to);
        if (found < to) return found;
        x = (word + 1) * 64;
    }
    return to;
}

}  // namespace engine
