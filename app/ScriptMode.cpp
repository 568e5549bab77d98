/*
 * Runs a script without a window: the script text and a filled ScriptHost go to a ScriptDriver,
 * which reports to standard output and whose result becomes the exit code.
 */
#include "app/ScriptMode.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AppStartup.h"
#include "app/FrameHooks.h"
#include "app/ScriptDriver.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// Returns false only when the file cannot be opened, leaving the text untouched; an empty file
// succeeds with empty text.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Renders first so the picture shows the scene as it is now. An empty result means success,
// anything else is the error message.
std::string SaveScreenshot(const std::filesystem::path& path) {
    engine::Renderer::Render();
    if (!engine::Renderer::SaveScreenshot(path)) return "the picture could not be written (see the log)";
    return {};
}

}  // namespace

int RunScriptMode(const AppOptions& options) {
    std::string script;
    if (!ReadFile(options.script, script)) {
        std::cout << "script error line 0: cannot read " << options.script.string() << "\n";
        return ScriptDriver::kExitScriptError;
    }
    const std::filesystem::path contentRoot = FindContentFolder(options);
    ScriptHost host;
    if (const int code = StartEngineOrReport(options, contentRoot, host.bootScene, std::cout, "");
        code != ScriptDriver::kExitPassed) {
        return code;
    }
    host.screenshotDir = options.screenshotDir;
    // Without a headless renderer the script still runs, but the host gets no screenshot function.
    if (engine::Renderer::InitHeadless(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight)) {
        host.saveScreenshot = SaveScreenshot;
    }
    InstallFrameHooks({}, false);
    int code = ScriptDriver::kExitPassed;
    {
        // The inner block destroys the driver before the renderer and engine shut down. The host
        // is moved into it, so it must be complete by now.
        ScriptDriver driver(std::move(host), std::cout);
        code = driver.Run(script);
    }
    engine::Renderer::Shutdown();
    StopEngine();
    return code;
}

}  // namespace app
