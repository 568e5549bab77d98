#pragma once

#include <functional>

#include "app/startup/AppOptions.h"

namespace app {

// What drives a window besides the player, for the autopilot: a step run each frame right
// after the window's events, and a question whether to close the window now.
struct WindowPilot {
    std::function<void()> frame;
    std::function<bool()> finished;
};

// `chibiroad`: opens the resizable 540 x 960 portrait window "Chibi Road", starts the boot
// scene and runs frames at the target frame rate (60) until the window closes. Returns the
// exit code: 0 after a clean close, 1 without a display (the message points to
// --headless), 3 for a content error (the message names file, path and field).
// With a `pilot` the pilot's finger is the pointer (the player's mouse and touches are not
// fed to the game, only closing, resizing and F3), the stand-in network stays online, and
// the window also closes, with exit 0, once the pilot is finished.
// `ended`, when given, is called with that exit code as the window closes and returns the
// program's. In a browser the window plays on after this returns kSuccess (see FrameLoop):
// the pilot and `ended` must not use the caller's stack.
using WindowEnded = std::function<int(int code)>;
int RunWindowMode(const AppOptions& options, WindowPilot pilot = {}, WindowEnded ended = {});

}  // namespace app
