#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {
namespace {

float AxisValue(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Running mean and spread of box centres along the three axes.
struct Spread {
    double sum[3] = {0, 0, 0};
    double sumSqr[3] = {0, 0, 0};
    double count = 0;

    void Add(const Aabb& box) {
        // min + max is twice the centre. The factor multiplies every variance by 4, so the
        // comparison between axes is unchanged and the halving can be left out.
        const float c[3] = {box.min.x + box.max.x, box.min.y + box.max.y, box.min.z + box.max.z};
        for (int k = 0; k < 3; ++k) {
            sum[k] += c[k];
            // Widened before multiplying: the square of a float fits a double exactly.
            sumSqr[k] += double{c[k]} * c[k];
        }
        count += 1;
    }
    // Needs at least one box added, since it divides by count. Centres at x = 0 and 10 are stored
    // as 0 and 20: mean 10, mean square 200, variance 100. A tie keeps the lower axis, so
    // identical centres give axis 0.
    int WidestAxis() const {
        int best = 0;
        double bestVariance = -1;
        for (int k = 0; k < 3; ++k) {
            const double mean = sum[k] / count;
            const double variance = sumSqr[k] / count - mean * mean;
            if (variance > bestVariance) {
                bestVariance = variance;
                best = k;
            }
        }
        return best;
    }
};

// Order-preserving unsigned key of a float: negative values flipped entirely, positive
// ones with the sign bit set, so unsigned order is numeric order.
uint32_t SortKey(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// The orders of at most this many sweeps a step are kept for the next one; a caller that
// never starts steps keeps no more than these.
constexpr size_t kRememberedSweeps = 256;

// Below this many intervals a comparison sort beats the radix passes.
constexpr size_t kRadixThreshold = 256;

}  // namespace

void SweepAndPrune::SortByLow(std::vector<Interval>& intervals) {
    if (intervals.size() < kRadixThreshold) {
        std::sort(intervals.begin(), intervals.end(),
                  [](const Interval& a, const Interval& b) { return a.low < b.low; });
        return;
    }
    // Three stable counting passes over 11, 11 and 10 bits of the key: linear in the count.
    constexpr int kPasses = 3;
    constexpr int kBits = 11;
    constexpr uint32_t kBuckets = 1u << kBits;
    keys_.resize(intervals.size());
    for (size_t i = 0; i < intervals.size(); ++i) keys_[i] = SortKey(intervals[i].low);
    scratch_.resize(intervals.size());
    scratchKeys_.resize(intervals.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        const int shift = pass * kBits;
        std::array<uint32_t, kBuckets> start{};
        for (uint32_t key : keys_) ++start[(key >> shift) & (kBuckets - 1)];
        uint32_t total = 0;
        for (uint32_t& slot : start) total += std::exchange(slot, total);
        for (size_t i = 0; i < intervals.size(); ++i) {
            const uint32_t place = start[(keys_[i] >> shift) & (kBuckets - 1)]++;
            scratch_[place] = intervals[i];
            scratchKeys_[place] = keys_[i];
        }
        intervals.swap(scratch_);
        keys_.swap(scratchKeys_);
    }
}

bool SweepAndPrune::SortNearlySorted(std::vector<Interval>& intervals) {
    const size_t budget = 4 * intervals.size() + 64;
    size_t moves = 0;
    for (size_t i = 1; i < intervals.size(); ++i) {
        const Interval entry = intervals[i];
        size_t j = i;
        while (j > 0 && entry.low < intervals[j - 1].low) {
            intervals[j] = intervals[j - 1];
            --j;
        }
        intervals[j] = entry;
        moves += i - j;
        if (moves > budget) return false;
    }
    return true;
}

const std::vector<uint32_t>* SweepAndPrune::LastOrderOf(std::span<const uint32_t> group, size_t slot) {
    if (slot >= lastOrders_.size() || lastOrders_[slot].size() != group.size()) return nullptr;
    // Nearly always the group is the very list of the last step (no collider came or went):
    // one comparison of the two lists then stands for marking every box.
    if (std::equal(group.begin(), group.end(), lastGroups_[slot].begin(), lastGroups_[slot].end())) {
        return &lastOrders_[slot];
    }
    if (++mark_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_ = 1;
    }
    for (uint32_t box : group) {
        if (box >= marks_.size()) marks_.resize(box + 1, 0);
        marks_[box] = mark_;
    }
    for (uint32_t box : lastOrders_[slot]) {
        if (box >= marks_.size() || marks_[box] != mark_) return nullptr;
    }
    return &lastOrders_[slot];
}

void SweepAndPrune::SortedIntervals(std::span<const Aabb> bounds, std::span<const uint32_t> group, int axis,
                                    std::vector<Interval>& out) {
    const size_t slot = nextSlot_++;
    const std::vector<uint32_t>* last = LastOrderOf(group, slot);
    FillIntervals(bounds, last ? std::span<const uint32_t>(*last) : group, axis, out);
    if (!last || !SortNearlySorted(out)) SortByLow(out);
    if (slot >= kRememberedSweeps) return;
    if (lastOrders_.size() <= slot) {
        lastOrders_.resize(slot + 1);
        lastGroups_.resize(slot + 1);
    }
    lastGroups_[slot].assign(group.begin(), group.end());
    std::vector<uint32_t>& order = lastOrders_[slot];
    order.clear();
    for (const Interval& interval : out) order.push_back(interval.box);
}

int SweepAndPrune::ChooseAxis(std::span<const Aabb> bounds, std::span<const uint32_t> groupA,
                              std::span<const uint32_t> groupB) {
    // The spread of a few hundred boxes picks the same axis as that of all of them, give or
    // take boxes spread nearly alike along two axes, where either serves: any axis finds
    // the same pairs.
    constexpr size_t kSamples = 512;
    Spread spread;
    const size_t strideA = std::max<size_t>(1, groupA.size() / kSamples);
    const size_t strideB = std::max<size_t>(1, groupB.size() / kSamples);
    for (size_t k = 0; k < groupA.size(); k += strideA) spread.Add(bounds[groupA[k]]);
    for (size_t k = 0; k < groupB.size(); k += strideB) spread.Add(bounds[groupB[k]]);
    return spread.count > 0 ? spread.WidestAxis() : 0;
}

void SweepAndPrune::FillIntervals(std::span<const Aabb> bounds, std::span<const uint32_t> group, int axis,
                                  std::vector<Interval>& out) {
    out.clear();
    for (uint32_t i : group) out.push_back({AxisValue(bounds[i].min, axis), AxisValue(bounds[i].max, axis), i});
}

void SweepAndPrune::VisitActive(std::span<const Aabb> bounds, std::vector<Interval>& active, const Interval& entry,
                                bool entryFirst, std::vector<Pair>& out) {
    const Aabb& box = bounds[entry.box];
    for (size_t k = 0; k < active.size();) {
        const Interval& other = active[k];
        // An interval that ends exactly where the entry starts is dropped too: [0, 2] is gone when
        // an entry starts at 2, so boxes that merely touch on this axis make no pair.
        if (other.high <= entry.low) {
            // Every later entry starts at or after this one, so `other` can meet none of them.
            active[k] = active.back();
            // k stays put, because the former last interval now sits there and is still unchecked.
            // The order of `active` carries no meaning.
            active.pop_back();
            continue;
        }
        if (box.Overlaps(bounds[other.box])) {
            // The index from group A must come first in the pair, whichever side's box arrived
            // later.
            out.push_back(entryFirst ? Pair{entry.box, other.box} : Pair{other.box, entry.box});
        }
        ++k;
    }
}

void SweepAndPrune::FindPairsBetween(std::span<const Aabb> bounds, std::span<const uint32_t> groupA,
                                     std::span<const uint32_t> groupB, std::vector<Pair>& out) {
    if (groupA.empty() || groupB.empty()) return;
    const int axis = ChooseAxis(bounds, groupA, groupB);
    SortedIntervals(bounds, groupA, axis, sortedA_);
    SortedIntervals(bounds, groupB, axis, sortedB_);
    activeA_.clear();
    activeB_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < sortedA_.size() || j < sortedB_.size()) {
        const bool takeA = j == sortedB_.size() || (i < sortedA_.size() && sortedA_[i].low <= sortedB_[j].low);
        if (takeA) {
            const Interval& entry = sortedA_[i++];
            VisitActive(bounds, activeB_, entry, true, out);
            if (j < sortedB_.size()) activeA_.push_back(entry);
        } else {
            const Interval& entry = sortedB_[j++];
            VisitActive(bounds, activeA_, entry, false, out);
            if (i < sortedA_.size()) activeB_.push_back(entry);
        }
        // Once one side is used up and has nothing open, nothing else can meet.
        if ((i == sortedA_.size() && activeA_.empty()) || (j == sortedB_.size() && activeB_.empty())) break;
    }
}

void SweepAndPrune::FindPairsWithin(std::span<const Aabb> bounds, std::span<const uint32_t> group,
                                    std::vector<Pair>& out) {
    if (group.size() < 2) return;
    const int axis = ChooseAxis(bounds, group, {});
    SortedIntervals(bounds, group, axis, sortedA_);
    activeA_.clear();
    for (const Interval& entry : sortedA_) {
        VisitActive(bounds, activeA_, entry, true, out);
        activeA_.push_back(entry);
    }
}

}  // namespace engine
