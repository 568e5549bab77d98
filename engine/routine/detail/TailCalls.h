#pragma once

// How a routine hands control to a child it awaits and back to the parent when the child
// returns. With tail calls (every native build) the awaiters return the next frame and the
// compiler jumps straight to it: symmetric transfer, no stack growth however deep routines
// nest. WebAssembly without its tail-call feature (emscripten's clang refuses those jumps)
// resumes the child from inside the parent's await_suspend instead, and the scheduler walks
// back up from a finished child to the parents that wait on it (RoutinePromise::Resume).
// Both give the same order of steps; CMake's CHIBI_ROUTINE_TAIL_CALLS picks one, and the
// sanitizer build runs every test without tail calls so both stay tested.
#ifndef CHIBI_ROUTINE_TAIL_CALLS
#define CHIBI_ROUTINE_TAIL_CALLS 1
#endif
