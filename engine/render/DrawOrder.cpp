#include "engine/render/DrawOrder.h"

#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kDigits = 8;
constexpr int kBuckets = 256;

// Float bits turned into an unsigned number that grows with the float (negatives first).
uint32_t AscendingBits(float value) {
    // -0 and +0 are the same depth; every NaN sorts as the largest.
    if (std::isnan(value)) return UINT32_MAX;
    const float depth = value + 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);  // std::bit_cast, which emscripten's libc++ lacks
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

}  // namespace

uint64_t DrawOrder::Key(int sortingOrder, float depth) {
    const uint32_t order = static_cast<uint32_t>(sortingOrder) ^ 0x80000000u;
    // Farther (larger depth) first: the depth's bits are turned round.
    return (uint64_t{order} << 32) | ~AscendingBits(depth);
}

void DrawOrder::Sort(const std::vector<uint64_t>& keys, std::vector<uint32_t>& order) {
    const size_t count = keys.size();
    entries_.resize(count);
    scratch_.resize(count);
    std::array<std::array<uint32_t, kBuckets>, kDigits> counts{};
    for (size_t i = 0; i < count; ++i) {
        entries_[i] = {keys[i], static_cast<uint32_t>(i)};
        for (int d = 0; d < kDigits; ++d) ++counts[d][(keys[i] >> (8 * d)) & 0xff];
    }
    // Least significant digit first; a digit all keys share moves nothing and is skipped.
    for (int d = 0; d < kDigits; ++d) {
        std::array<uint32_t, kBuckets>& bucket = counts[d];
        if (count == 0 || bucket[(entries_[0].key >> (8 * d)) & 0xff] == count) continue;
        uint32_t start = 0;
        for (uint32_t& c : bucket) {
            const uint32_t n = c;
            c = start;
            start += n;
        }
        for (const Entry& e : entries_) scratch_[bucket[(e.key >> (8 * d)) & 0xff]++] = e;
        entries_.swap(scratch_);
    }
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = entries_[i].index;
}

}  // namespace engine
