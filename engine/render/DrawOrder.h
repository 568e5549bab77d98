#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The order the world's shapes are painted in: lower sortingOrder first, then farther first,
// then in the order they were added. Each shape gets one 64-bit key and the keys are sorted by
// a stable radix sort, which keeps shapes of equal keys in the order they were added.
class DrawOrder {
public:
    // The key of a shape: keys compare as (sortingOrder ascending, depth descending).
    static uint64_t Key(int sortingOrder, float depth);
    // Fills `order` with the indices of `keys` in ascending key order, equal keys by index.
    void Sort(const std::vector<uint64_t>& keys, std::vector<uint32_t>& order);

private:
    struct Entry {
        uint64_t key;
        uint32_t index;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
};

}  // namespace engine
