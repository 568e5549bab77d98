#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

// The components of every object by their exact type, each list in the order a walk over
// all objects meets them: by the object's creation number, then in the object's own order.
// A search for one type reads only the lists of that type and of the types derived from it,
// so it costs what it finds rather than what the scenes hold. Main thread only.
class ComponentIndex {
public:
    // Whether a component is of the searched type (or derived from it).
    using Matcher = bool (*)(const Component&);

    // Adds a component just attached as the last of its object; `serial` is the object's
    // creation number.
    void Add(Component& component, uint32_t serial);
    // Forgets a component about to be deleted; `serial` as it was added with.
    void Remove(const Component& component, uint32_t serial);
    void Clear();
    // Every indexed component of the type `target` stands for, in walk order; `matches`
    // answers the type question once for each exact type, and the answer is kept.
    std::vector<Component*> Find(std::type_index target, Matcher matches) const;
    // Components indexed (tests and leak checks).
    size_t Count() const { return count_; }

private:
    struct Entry {
        uint32_t serial = 0;
        Component* component = nullptr;  // nullptr once removed, until the list is compacted
    };
    struct Bucket {
        std::vector<Entry> entries;
        size_t removed = 0;
    };

    Bucket& BucketFor(const Component& component);
    // The buckets whose exact type `target` stands for, asking `matches` about new ones.
    std::vector<const Bucket*> MatchingBuckets(std::type_index target, Matcher matches) const;
    static void Compact(Bucket& bucket);

    std::vector<Bucket> buckets_;
    std::unordered_map<std::type_index, size_t> bucketOfType_;
    // Per searched type, per bucket: -1 not asked yet (the bucket was empty), 0 no, 1 yes.
    mutable std::unordered_map<std::type_index, std::vector<int8_t>> answers_;
    size_t count_ = 0;
};

}  // namespace engine::detail
