#include "engine/art/ArtHash.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 0x9FB21C651E98DF25ull;  // odd, so multiplying is a bijection

// For a given word, a bijection of the lane: a changed word always gives a changed lane.
uint64_t Step(uint64_t lane, uint64_t word) { return (lane ^ word) * kMultiplier + 0x632BE59BD9B4E019ull; }

// Spreads every input bit over the whole word (the finaliser of MurmurHash3), a bijection.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

uint64_t WordAt(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

}  // namespace

void ArtHash::Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    length_ += size;
    constexpr size_t kBlock = kLanes * sizeof(uint64_t);
    size_t at = 0;
    // The lanes in locals: the bytes may alias anything, members would be reloaded each word.
    uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (; at + kBlock <= size; at += kBlock) {
        a = Step(a, WordAt(bytes + at));
        b = Step(b, WordAt(bytes + at + 8));
        c = Step(c, WordAt(bytes + at + 16));
        d = Step(d, WordAt(bytes + at + 24));
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) lanes_[0] = Step(lanes_[0], WordAt(bytes + at));
    if (at == size) return;
    // The last few bytes as one word, their count in its top byte so "ab" and "ab\0" differ.
    uint64_t tail = static_cast<uint64_t>(size - at) << 56;
    std::memcpy(&tail, bytes + at, size - at);
    lanes_[0] = Step(lanes_[0], tail);
}

void ArtHash::Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    Add(text.data(), text.size());
}

void ArtHash::Add(uint64_t number) { Add(&number, sizeof(number)); }

uint64_t ArtHash::Value() const {
    uint64_t value = length_;
    for (const uint64_t lane : lanes_) value = Mix(value ^ lane);
    return value;
}

}  // namespace engine
