// chibiroad: the game in a window, or headless for scenario scripts.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot/BotMode.h"
#include "app/bot/SimulateMode.h"
#include "app/script/ScriptMode.h"
#include "app/startup/AppOptions.h"
#include "app/startup/ExitCode.h"
#include "app/web/PackedArt.h"
#include "app/window/WindowMode.h"

namespace {

int Run(const std::vector<std::string>& arguments) {
    // Comes before the options are parsed, so each mode, Help included, starts after it.
    app::UnpackPackagedArt();
    const app::ParsedOptions parsed = app::ParseAppOptions(arguments);
    // Bad options end here with a hint on standard error, before any mode has started.
    if (!parsed.Ok()) {
        std::cerr << "chibiroad: " << parsed.error << "\nTry chibiroad --help\n";
        return app::ExitCode::kBadInput;
    }
    switch (parsed.options.mode) {
        case app::AppOptions::Mode::Help: std::cout << app::HelpText(); return app::ExitCode::kSuccess;
        case app::AppOptions::Mode::Script: return app::RunScriptMode(parsed.options);
        case app::AppOptions::Mode::Bot: return app::RunBotMode(parsed.options);
        case app::AppOptions::Mode::Simulate: return app::RunSimulateMode(parsed.options);
        case app::AppOptions::Mode::Window: return app::RunWindowMode(parsed.options);
    }
    // Reached only if mode holds a value outside the cases above; the function then still returns
    // a code.
    return app::ExitCode::kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // argv + 1 leaves out the program's name. The whole run sits inside the try, so a
        // std::exception that escapes a mode ends as kFailed, apart from the kBadInput of wrong
        // options.
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        // Nothing should get here; if something does, say what instead of aborting silently.
        std::cerr << "chibiroad: stopped by an unexpected error: " << error.what() << "\n";
        return app::ExitCode::kFailed;
    }
}
