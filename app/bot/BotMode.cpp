/*
 * Plays the autopilot for the asked number of runs and turns the outcome into a process exit code.
 * The headless path steps the frames itself until the pilot is done, while the windowed path hands
 * the pilot to the window loop as a frame callback and a done check. Both print a line per run and
 * share the same failure report. Codes are settled in order: a failed start or content error, then
 * the pilot's own failure, then unsaved progress, which replaces only a success.
 */
#include "app/bot/BotMode.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "app/startup/FrameHooks.h"
#include "app/window/WindowMode.h"
#include "engine/core/ContentError.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// Real seconds between two taps in a window, so a watcher can follow the menus.
constexpr float kWindowThinkSeconds = 0.35f;
// Seconds of headless play without any progress (nothing pressed, no run begun or ended)
// before the pilot gives up.
constexpr float kStallSeconds = 300.0f;

// Saves "run-NNN.png" into the screenshot folder when a run's panel opens.
std::function<void(const BotRunRecord&)> PanelScreenshots(const std::filesystem::path& folder) {
    // No folder gives an empty function, so the pilot has no panel hook to call.
    if (folder.empty()) return {};
    return [folder](const BotRunRecord& run) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%03d.png", run.run);
        engine::Renderer::Render();
        // A failed write only warns: the runs go on and the exit code stays as it was. Run 7 is
        // saved as run-007.png.
        if (!engine::Renderer::SaveScreenshot(folder / name)) {
            std::cerr << "chibiroad: the screenshot " << (folder / name).string() << " could not be written\n";
        }
    };
}

// Exit 1 with the pilot's reason when it gave up, else 0.
int ReportFailure(const Autopilot& pilot, std::ostream& errors) {
    if (pilot.Failure().empty()) return ExitCode::kSuccess;
    errors << "chibiroad: the autopilot stopped: " << pilot.Failure() << "\n";
    return ExitCode::kFailed;
}

// The flush makes each line appear as its run ends, even when stdout is a pipe.
void PrintRun(const BotRunRecord& run) { std::cout << BotRunLine(run) << "\n" << std::flush; }

int RunBotInWindow(const AppOptions& options) {
    // On the heap: in a browser the window plays on after this returns.
    auto pilot = std::make_shared<Autopilot>(options.runs, kWindowThinkSeconds);
    pilot->onRunEnded = PrintRun;
    pilot->onRunPanel = PanelScreenshots(options.screenshotDir);
    // Each callback holds its own share of the pilot, which lives until the last of them is
    // destroyed.
    WindowPilot driver{[pilot] { pilot->Frame(); }, [pilot] { return pilot->Done(); }};
    return RunWindowMode(options, std::move(driver), [pilot](int code) {
        // A failure of the window itself wins; the pilot and the save store are asked only after a
        // success.
        if (code != ExitCode::kSuccess) return code;
        return ReportUnsavedProgress(ReportFailure(*pilot, std::cerr), std::cerr);
    });
}

}  // namespace

// The message goes out even when `code` is already a failure; `unsaved` is left untouched when
// nothing is unsaved.
int ReportUnsavedProgress(int code, std::ostream& errors, std::string* unsaved) {
    if (!engine::SaveStore::HasUnsavedProgress()) return code;
    const std::string reason = engine::SaveStore::LastWriteFailure();
    errors << "chibiroad: error: the runs were played, but their progress could not be saved: " << reason << "\n";
    if (unsaved != nullptr) *unsaved = reason;
    return code == ExitCode::kSuccess ? ExitCode::kProgressNotSaved : code;
}

std::string BotRunLine(const BotRunRecord& run) {
    return "run " + std::to_string(run.run) + ": stage " + std::to_string(run.stage) + ", " +
           (run.won ? "won" : "lost") + ", " + std::to_string(run.runnersAtFinish) + " runners at the finish, " +
           std::to_string(run.runCoins) + " coins picked up, balance " + std::to_string(run.coins);
}

int PlayHeadlessBotRuns(const AppOptions& options, const std::string& bootScene,
                        const std::function<void(const BotRunRecord&)>& onRunEnded, std::ostream& errors,
                        std::string* stopped) {
    Autopilot pilot(options.runs, 0.0f);
    pilot.onRunEnded = [&onRunEnded](const BotRunRecord& run) {
        // A run's saves reach the disk before it counts as played (a no-op unless the
        // store syncs on flush, as a simulation's does).
        engine::SaveStore::Flush();
        // Calling an empty std::function would throw, so a caller may pass none.
        if (onRunEnded) onRunEnded(run);
    };
    // The renderer is started only when screenshots are wanted; if that fails, the runs are played
    // without them.
    if (!options.screenshotDir.empty() &&
        engine::Renderer::InitHeadless(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight)) {
        pilot.onRunPanel = PanelScreenshots(options.screenshotDir);
    }
    // The hook refers to the local pilot, so it may run only while this function does.
    InstallFrameHooks([&pilot] { pilot.Frame(); }, false);
    int code = ExitCode::kSuccess;
    try {
        engine::SceneManager::LoadSceneNow(bootScene);
        while (!pilot.Done()) {
            engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
            if (pilot.StalledSeconds() > kStallSeconds) {
                // Giving up sets the failure, which makes Done true and ends the loop. With two
                // runs recorded, the message names run 3.
                pilot.GiveUp("stuck " + pilot.Activity() + " in run " + std::to_string(pilot.Runs().size() + 1) +
                             ": nothing to press for " + std::to_string(static_cast<int>(kStallSeconds)) + " s");
            }
        }
        code = ReportFailure(pilot, errors);
        // Becomes empty when all runs were played; a content error leaves it unwritten.
        if (stopped != nullptr) *stopped = pilot.Failure();
    } catch (const engine::ContentError& error) {
        errors << "chibiroad: content error: " << error.what() << "\n";
        code = ExitCode::kContentError;
    }
    engine::Renderer::Shutdown();
    return code;
}

int RunBotMode(const AppOptions& options) {
    if (!options.headless) return RunBotInWindow(options);
    std::string bootScene;
    if (const int code = StartEngineOrReport(options, FindContentFolder(options), bootScene, std::cerr, "chibiroad: ");
        code != ExitCode::kSuccess) {
        return code;
    }
    const int code = PlayHeadlessBotRuns(options, bootScene, PrintRun, std::cerr);
    StopEngine();
    // A pilot that stopped still gets the unsaved-progress message but keeps its 1; a content
    // error skips that check.
    return code == ExitCode::kContentError ? code : ReportUnsavedProgress(code, std::cerr);
}

}  // namespace app
