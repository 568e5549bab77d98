#pragma once

// The coroutine support routines are built on. libc++ before 14 (emscripten's) has it only
// as <experimental/coroutine>, in std::experimental, where clang 14 also looks for it; the
// names the routines use are brought into std so the rest of the code reads the same. clang 14
// warns that it will stop finding them there; the web toolchain (cmake/WebToolchain.cmake)
// turns that one warning off.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
