/*
 * Drives the game's frames from a blocking loop on the desktop or from emscripten's callback in a
 * browser. Both stop at the first frame that returns false and then call the finishing function.
 */
#include "app/window/FrameLoop.h"

#include <cstdint>
#include <memory>
#include <utility>

#include <SDL.h>

#include "engine/core/Time.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace app {
namespace {

struct LoopState {
    std::function<bool()> frame;
    std::function<void()> finished;
};

#if defined(__EMSCRIPTEN__)
void RunOneFrame(void* argument) {
    auto* state = static_cast<LoopState*>(argument);
    if (state->frame()) return;
    emscripten_cancel_main_loop();
    // Takes ownership only after the last frame, so both functions stay alive while the finishing
    // one runs and are freed afterwards.
    const std::unique_ptr<LoopState> owned(state);
    owned->finished();
}
#else
// Sleeps away what is left of this frame's share of a second at the target frame rate.
void PaceFrame(uint64_t frameStart) {
    const int fps = engine::Time::TargetFrameRate();
    if (fps <= 0) return;
    // At 60 fps a frame that took 10 ms leaves about 6.67 ms, cut to a 6 ms delay; a remainder of
    // 1 ms or less is not slept.
    const double left = 1.0 / fps - PerformanceSeconds(SDL_GetPerformanceCounter() - frameStart);
    if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000.0));
}
#endif

}  // namespace

double PerformanceSeconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the browser build moves both to the heap
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished) {
#if defined(__EMSCRIPTEN__)
    auto* state = new LoopState{std::move(frame), std::move(finished)};
    emscripten_set_main_loop_arg(RunOneFrame, state, 0, false);
#else
    while (true) {
        const uint64_t start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        PaceFrame(start);
    }
    finished();
#endif
}

}  // namespace app
