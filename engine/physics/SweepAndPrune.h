#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

// Finds the pairs of world boxes whose bounds overlap, by sorting them along one axis and
// sweeping: only boxes that already overlap on that axis are compared. The axis is the one
// along which the boxes are spread the most. Work grows with the number of boxes and with
// the pairs overlapping on the sweep axis, never with all pairs. The scratch buffers are
// kept between calls, so a warm sweep allocates nothing.
class SweepAndPrune {
public:
    using Pair = std::pair<uint32_t, uint32_t>;

    // Starts a new step: the sweeps of a step are numbered in the order they are asked
    // for, and each sorts its boxes starting from the order the same-numbered sweep of the
    // last step ended with. Boxes that moved little since then are sorted in one pass.
    void BeginStep() { nextSlot_ = 0; }
    // Appends to `out` every pair (i, j), i from `groupA` and j from `groupB`, whose bounds
    // overlap; the indices name entries of `bounds`. The groups must not share entries.
    void FindPairsBetween(std::span<const Aabb> bounds, std::span<const uint32_t> groupA,
                          std::span<const uint32_t> groupB, std::vector<Pair>& out);
    // Appends every pair of distinct entries of `group` whose bounds overlap, each once.
    void FindPairsWithin(std::span<const Aabb> bounds, std::span<const uint32_t> group, std::vector<Pair>& out);

private:
    struct Interval {
        float low;
        float high;
        uint32_t box;
    };

    int ChooseAxis(std::span<const Aabb> bounds, std::span<const uint32_t> groupA, std::span<const uint32_t> groupB);
    // Fills `out` with the group's intervals along `axis`, sorted by their start.
    void SortedIntervals(std::span<const Aabb> bounds, std::span<const uint32_t> group, int axis,
                         std::vector<Interval>& out);
    // The order this sweep number ended with in the last step, when it holds exactly the
    // boxes of `group`; else nullptr.
    const std::vector<uint32_t>* LastOrderOf(std::span<const uint32_t> group, size_t slot);
    static void FillIntervals(std::span<const Aabb> bounds, std::span<const uint32_t> group, int axis,
                              std::vector<Interval>& out);
    // Sorts by the interval's start: a radix sort for large groups, so the sweep stays linear.
    void SortByLow(std::vector<Interval>& intervals);
    // Insertion sort of nearly sorted intervals; false (the intervals are then in some
    // order) once it has moved more than a few per interval.
    static bool SortNearlySorted(std::vector<Interval>& intervals);
    // Drops intervals of `active` that end before `low`; reports the others that overlap `box`.
    static inline void VisitActive(std::span<const Aabb> bounds, std::vector<Interval>& active, const Interval& entry,
                                   bool entryFirst, std::vector<Pair>& out);

    std::vector<Interval> sortedA_;
    std::vector<Interval> sortedB_;
    std::vector<Interval> activeA_;
    std::vector<Interval> activeB_;
    std::vector<Interval> scratch_;
    std::vector<uint32_t> keys_;
    std::vector<uint32_t> scratchKeys_;
    size_t nextSlot_ = 0;
    std::vector<std::vector<uint32_t>> lastOrders_;  // per sweep number: the boxes as they ended sorted
    std::vector<std::vector<uint32_t>> lastGroups_;  // ... and as they were given
    std::vector<uint32_t> marks_;                    // per box: the mark of the group being compared
    uint32_t mark_ = 0;
};

}  // namespace engine
