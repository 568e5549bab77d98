#pragma once

#include <cstdint>
#include <functional>

namespace app {

// Runs `frame` once a display frame until it returns false, then runs `finished` once.
//
// On the desktop this is a plain loop that sleeps away what is left of each frame's share
// of a second at the engine's target frame rate, and it returns after `finished`. A browser
// page must get control back between frames, so there the frames run from emscripten's
// main loop (the page's animation frames, which pace themselves): this returns at once, so
// main returns while the game plays on, and `finished` runs after the last frame. The two
// functions are moved to the heap; whatever they use must live there too, never on the
// caller's stack.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished);

// A span of SDL's performance counter in seconds.
double PerformanceSeconds(uint64_t ticks);

}  // namespace app
