#pragma once

// Counts every allocation of the test program it is linked into, for tests that show a steady
// frame allocates nothing. Only the test programs that ask for it (tests/CMakeLists.txt) carry
// the counting operator new; the others keep the library's own.
namespace chibi_testing {

// Allocations made through operator new since the program started.
long AllocationCount();

}  // namespace chibi_testing
