#pragma once

#include "app/AppOptions.h"

namespace app {

// `chibiroad`: opens the resizable 540 x 960 portrait window "Chibi Road", starts the boot
// scene and runs frames at the target frame rate (60) until the window closes. Returns the
// exit code: 0 after a clean close, 1 without a display (the message points to
// --headless), 3 for a content error (the message names file, path and field).
int RunWindowMode(const AppOptions& options);

}  // namespace app
