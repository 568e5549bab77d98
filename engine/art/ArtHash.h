#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// A 64-bit fingerprint of a stream of bytes: what the art cache is keyed by (recipes, fonts,
// painter) and how it checks its own data when read. The same bytes give the same value
// however they are split between calls to Add, so a file can be checked piece by piece as
// it is read. Not cryptographic: it tells a changed or damaged input from the original (any
// one changed 8-byte word always changes it), it does not resist a forger. Words go into
// four independent lanes, so the megabytes of a cache cost about one multiply per word.
class ArtHash {
public:
    void Add(const void* data, size_t size);
    void Add(std::string_view text);
    void Add(uint64_t number);
    // The fingerprint of everything added so far (more may be added afterwards).
    uint64_t Value() const;

private:
    static constexpr int kLanes = 4;
    static constexpr size_t kBlock = kLanes * sizeof(uint64_t);

    void AddBlocks(const unsigned char* bytes, size_t blocks);

    uint64_t lanes_[kLanes] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                               0x2545F4914F6CDD1Dull};
    unsigned char pending_[kBlock] = {};  // the start of a block not yet complete
    size_t pendingSize_ = 0;
    uint64_t length_ = 0;
};

}  // namespace engine
