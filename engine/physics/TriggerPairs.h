#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ObjectId.h"

namespace engine {

class BoxCollider;

namespace detail {

// The pairs of colliders that were overlapping at the last step, and the enter and leave
// notifications from one step to the next. A collider is named by its id and by the serial
// of its registration, so a collider that was disabled and enabled again starts afresh.
class TriggerPairs {
public:
    struct Side {
        ObjectId collider;
        uint32_t serial = 0;
    };

    struct Contact {
        uint64_t key;  // the two serials, lower first: orders pairs and matches them between steps
        Side a;
        Side b;
        bool operator<(const Contact& o) const { return key < o.key; }
    };

    // Starts the overlaps of a new step.
    void BeginStep() { current_.clear(); }
    // One overlap found in this step; each pair at most once per step.
    void Add(Side a, Side b);
    // Compares this step's overlaps with the last step's and delivers the notifications,
    // leaves then enters, each only while both colliders still take part.
    void Dispatch();
    void Clear();

    // Pairs that go on overlapping without being found again: offers every pair of the
    // last step to `take`, which keeps it elsewhere and returns true, or returns false;
    // taken pairs are dropped here, so the next Dispatch neither misses them nor reports
    // them. Between steps only.
    template <typename Take>
    void TakeKept(Take take);
    // Hands kept pairs back (their order does not matter): from now on they are found, or
    // they leave, like any other. Between steps only.
    void ReturnKept(std::vector<Contact>& returned);

private:
    void SortCurrent();
    // Fills left_ and entered_ from the two steps' sorted overlaps.
    void CollectNotices();
    // Delivers the notices for the pairs of `contacts` at the places `notices` names.
    static void DeliverAll(const std::vector<Contact>& contacts, const std::vector<uint32_t>& notices, bool enter);
    static void Deliver(const Contact& contact, bool enter);
    // Sends one notice to every component of `self`'s object (`live`, found taking part)
    // while both sides take part; true when a handler ran.
    static bool DeliverTo(const Side& self, const Side& other, BoxCollider& live, BoxCollider& liveOther, bool enter);

    std::vector<Contact> previous_;
    std::vector<Contact> current_;
    std::vector<Contact> scratch_;  // the radix sort's other half
    // This step's changes, as places in the two steps' lists: a crowd entering at once
    // (10,000 pairs) or a stack of gates appearing (half a million) copies no pair.
    std::vector<uint32_t> left_;     // places in previous_ (in current_ once delivering)
    std::vector<uint32_t> entered_;  // places in current_ (in previous_ once delivering)
};

template <typename Take>
void TriggerPairs::TakeKept(Take take) {
    size_t stay = 0;
    for (const Contact& contact : previous_) {
        if (!take(contact)) previous_[stay++] = contact;
    }
    previous_.resize(stay);
}

}  // namespace detail
}  // namespace engine
