#pragma once

#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad --headless --script FILE`: starts the engine without a window, draws
// off-screen at 540 x 960 for screenshots and runs the script. Returns the process exit
// code (see ScriptDriver; 2 also when the script file cannot be read).
int RunScriptMode(const AppOptions& options);

}  // namespace app
