#include "engine/art/ArtHash.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 0x9FB21C651E98DF25ull;  // odd, so multiplying is a bijection

// Spreads every input bit over the whole word (the finaliser of MurmurHash3).
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

}  // namespace

void ArtHash::Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    length_ += size;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof(word));
        AddWord(word);
    }
    if (at == size) return;
    // The last few bytes as one word, their count in its top byte so "ab" and "ab\0" differ.
    uint64_t tail = static_cast<uint64_t>(size - at) << 56;
    std::memcpy(&tail, bytes + at, size - at);
    AddWord(tail);
}

void ArtHash::Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    Add(text.data(), text.size());
}

void ArtHash::Add(uint64_t number) { Add(&number, sizeof(number)); }

uint64_t ArtHash::Value() const { return Mix(state_ ^ length_); }

// Each step is a bijection of the state for a given word, so any one changed word changes
// the result.
void ArtHash::AddWord(uint64_t word) { state_ = (state_ ^ word) * kMultiplier + 0x2545F4914F6CDD1Dull; }

}  // namespace engine
