#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// A 64-bit fingerprint of a stream of bytes, fed piece by piece: what the art cache is keyed
// by (recipes, fonts, painter) and how it checks its own data when read. Not cryptographic:
// it tells a changed or damaged input from the original, it does not resist a forger. Words
// of 8 bytes go in at a time, so the megabytes of a cache cost a few instructions per word.
class ArtHash {
public:
    void Add(const void* data, size_t size);
    void Add(std::string_view text);
    void Add(uint64_t number);
    // The fingerprint of everything added so far (more may be added afterwards).
    uint64_t Value() const;

private:
    void AddWord(uint64_t word);

    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    uint64_t length_ = 0;
};

}  // namespace engine
