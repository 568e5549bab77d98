#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
long allocationCount = 0;
}

namespace chibi_testing {
long AllocationCount() { return allocationCount; }
}  // namespace chibi_testing

// Kept out of line: inlined into the standard containers, optimised builds of g++ would pair the
// library's operator new with this free and warn about a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
