/*
 * Sorts components into one bucket per exact type and answers searches by joining the buckets
 * whose type matches. Entries stay ordered by object serial, which lets Add and Remove use binary
 * search. Remove only blanks an entry, and Compact closes the gaps later. Find gets its buckets
 * from MatchingBuckets, which remembers each type answer by bucket position, so buckets are never
 * removed or reordered.
 */
#include "engine/scene/ComponentIndex.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

bool SerialBefore(const auto& entry, uint32_t serial) { return entry.serial < serial; }

// Where a component stands among its object's own.
size_t PlaceInObject(const Component& component) {
    // A linear search through the object's list; the list size stands for "not found".
    const auto& list = component.GetGameObject().GetComponents();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &component) return i;
    }
    return list.size();
}

}  // namespace

// typeid on a reference gives the dynamic type, so the component must still be whole: inside a
// base destructor it would name the base. The returned reference holds only until a new type makes
// buckets_ grow, which is why the map stores positions.
ComponentIndex::Bucket& ComponentIndex::BucketFor(const Component& component) {
    const std::type_index type(typeid(component));
    const auto found = bucketOfType_.find(type);
    if (found != bucketOfType_.end()) return buckets_[found->second];
    bucketOfType_.emplace(type, buckets_.size());
    return buckets_.emplace_back();
}

void ComponentIndex::Add(Component& component, uint32_t serial) {
    std::vector<Entry>& entries = BucketFor(component).entries;
    // Almost always the newest object: an append. Later components of an older object go
    // after that object's others.
    if (entries.empty() || entries.back().serial <= serial) {
        entries.push_back({serial, &component});
    } else {
        // upper_bound finds the place after equal serials: adding 5 to 3, 5, 5, 8 gives position
        // 3, just before the 8.
        const auto after = std::upper_bound(entries.begin(), entries.end(), serial,
                                            [](uint32_t s, const Entry& e) { return s < e.serial; });
        entries.insert(after, {serial, &component});
    }
    ++count_;
}

void ComponentIndex::Remove(const Component& component, uint32_t serial) {
    Bucket& bucket = BucketFor(component);
    auto it = std::lower_bound(bucket.entries.begin(), bucket.entries.end(), serial,
                               [](const Entry& e, uint32_t s) { return SerialBefore(e, s); });
    for (; it != bucket.entries.end() && it->serial == serial; ++it) {
        if (it->component != &component) continue;
        // The entry keeps its serial, so the list stays sorted for later binary searches.
        it->component = nullptr;
        ++bucket.removed;
        --count_;
        // A crowd leaving at once would make single erases quadratic: gaps are closed up
        // once they are the larger part of the list.
        if (bucket.removed > 16 && 2 * bucket.removed > bucket.entries.size()) Compact(bucket);
        return;
    }
}

// With no additions in between, a list of 40 is compacted at its 21st removal (2 * 21 > 40) and a
// list of 20 at its 17th, the first above 16. The order of the rest is kept.
void ComponentIndex::Compact(Bucket& bucket) {
    std::erase_if(bucket.entries, [](const Entry& e) { return e.component == nullptr; });
    bucket.removed = 0;
}

// The buckets, their type map and the remembered answers stay, since positions and type relations
// still hold.
void ComponentIndex::Clear() {
    for (Bucket& bucket : buckets_) {
        bucket.entries.clear();
        bucket.removed = 0;
    }
    count_ = 0;
}

std::vector<const ComponentIndex::Bucket*> ComponentIndex::MatchingBuckets(std::type_index target,
                                                                           Matcher matches) const {
    std::vector<int8_t>& known = answers_[target];
    // Only buckets added since the last search get -1; earlier answers are kept.
    known.resize(buckets_.size(), -1);
    std::vector<const Bucket*> matching;
    for (size_t i = 0; i < buckets_.size(); ++i) {
        const Bucket& bucket = buckets_[i];
        if (known[i] < 0) {
            const auto sample = std::find_if(bucket.entries.begin(), bucket.entries.end(),
                                             [](const Entry& e) { return e.component != nullptr; });
            // Without a live component there is nothing to ask, so the answer stays open for a
            // later search.
            if (sample == bucket.entries.end()) continue;
            known[i] = matches(*sample->component) ? 1 : 0;
        }
        if (known[i] == 1 && bucket.entries.size() > bucket.removed) matching.push_back(&bucket);
    }
    return matching;
}

std::vector<Component*> ComponentIndex::Find(std::type_index target, Matcher matches) const {
    std::vector<Component*> found;
    const std::vector<const Bucket*> matching = MatchingBuckets(target, matches);
    // A single bucket is already in walk order and needs no sorting.
    if (matching.size() == 1) {
        found.reserve(matching.front()->entries.size() - matching.front()->removed);
        for (const Entry& e : matching.front()->entries) {
            if (e.component != nullptr) found.push_back(e.component);
        }
        return found;
    }
    // Several exact types: put their components back in walk order.
    std::vector<std::tuple<uint32_t, size_t, Component*>> ordered;
    for (const Bucket* bucket : matching) {
        for (const Entry& e : bucket->entries) {
            if (e.component != nullptr) ordered.emplace_back(e.serial, PlaceInObject(*e.component), e.component);
        }
    }
    // Tuples compare by serial, then by place in the object: serial 4 at place 2 comes before
    // serial 7 at place 0.
    std::sort(ordered.begin(), ordered.end());
    found.reserve(ordered.size());
    for (const auto& [serial, place, component] : ordered) found.push_back(component);
    return found;
}

}  // namespace engine::detail
