#include "engine/art/ArtHash.h"

#include <algorithm>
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
    if (pendingSize_ > 0) {
        const size_t taken = std::min(size, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, taken);
        pendingSize_ += taken;
        bytes += taken;
        size -= taken;
        if (pendingSize_ < kBlock) return;
        AddBlocks(pending_, 1);
        pendingSize_ = 0;
    }
    const size_t blocks = size / kBlock;
    AddBlocks(bytes, blocks);
    pendingSize_ = size - blocks * kBlock;
    std::memcpy(pending_, bytes + blocks * kBlock, pendingSize_);
}

void ArtHash::Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    Add(text.data(), text.size());
}

void ArtHash::Add(uint64_t number) { Add(&number, sizeof(number)); }

uint64_t ArtHash::Value() const {
    // What is left of the last block: whole words into the first lane, then the last few
    // bytes as one word with their count in its top byte (so "ab" and "ab\0" differ).
    uint64_t first = lanes_[0];
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= pendingSize_; at += sizeof(uint64_t)) first = Step(first, WordAt(pending_ + at));
    if (at < pendingSize_) {
        uint64_t tail = static_cast<uint64_t>(pendingSize_ - at) << 56;
        std::memcpy(&tail, pending_ + at, pendingSize_ - at);
        first = Step(first, tail);
    }
    uint64_t value = Mix(length_ ^ first);
    for (int lane = 1; lane < kLanes; ++lane) value = Mix(value ^ lanes_[lane]);
    return value;
}

void ArtHash::AddBlocks(const unsigned char* bytes, size_t blocks) {
    // The lanes in locals: the bytes may alias anything, members would be reloaded each word.
    uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (size_t i = 0; i < blocks; ++i, bytes += kBlock) {
        a = Step(a, WordAt(bytes));
        b = Step(b, WordAt(bytes + 8));
        c = Step(c, WordAt(bytes + 16));
        d = Step(d, WordAt(bytes + 24));
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
}

}  // namespace engine
