#pragma once

#include <cstddef>

namespace engine {

// Starts loading `bytes` bytes from `address` into the cache without waiting for them. A
// hint only: it never faults and changes no result, whatever the address. Loops over many
// separately allocated objects (a crowd's runners) issue it a few elements ahead, so the
// loads overlap instead of each one stalling the loop in turn.
inline void PrefetchBytes(const void* address, size_t bytes) {
    constexpr size_t kCacheLine = 64;
    const char* start = static_cast<const char*>(address);
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(start + offset);
}

// Starts loading the whole of `object` (see PrefetchBytes).
template <typename T>
void PrefetchWhole(const T& object) {
    PrefetchBytes(&object, sizeof(T));
}

}  // namespace engine
