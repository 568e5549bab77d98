#include "app/script/ScriptMode.h"

#include <fstream>
#include <iostream>

#include "app/script/ScriptDriver.h"
#include "app/startup/AppStartup.h"
#include "app/startup/FrameHooks.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// The longest script read: far beyond any hand-written one, and it stops an endless source
// such as /dev/zero from filling memory. Pipes stay allowed (`--script /dev/stdin`).
constexpr std::streamsize kMaxScriptBytes = std::streamsize{16} * 1024 * 1024;

// Reads the whole script, or says why it cannot: a folder, an unreadable or an oversized
// file is an error rather than an empty script that passes.
std::string ReadScript(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "is a folder, not a script";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be opened";
    text.clear();
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (static_cast<std::streamsize>(text.size()) + in.gcount() > kMaxScriptBytes) {
            return "is larger than 16 MiB";
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return "could not be read";
    return {};
}

std::string SaveScreenshot(const std::filesystem::path& path) {
    engine::Renderer::Render();
    if (!engine::Renderer::SaveScreenshot(path)) return "the picture could not be written (see the log)";
    return {};
}

}  // namespace

int RunScriptMode(const AppOptions& options) {
    std::string script;
    if (const std::string problem = ReadScript(options.script, script); !problem.empty()) {
        std::cout << "script error line 0: " << options.script.string() << " " << problem << "\n";
        return ScriptDriver::kExitScriptError;
    }
    const std::filesystem::path contentRoot = FindContentFolder(options);
    ScriptHost host;
    if (const int code = StartEngineOrReport(options, contentRoot, host.bootScene, std::cout, "");
        code != ScriptDriver::kExitPassed) {
        return code;
    }
    host.screenshotDir = options.screenshotDir;
    if (engine::Renderer::InitHeadless(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight)) {
        host.saveScreenshot = SaveScreenshot;
    }
    InstallFrameHooks({}, false);
    int code = ScriptDriver::kExitPassed;
    {
        ScriptDriver driver(std::move(host), std::cout);
        code = driver.Run(script);
    }
    engine::Renderer::Shutdown();
    StopEngine();
    return code;
}

}  // namespace app
