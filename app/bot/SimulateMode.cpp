#include "app/bot/SimulateMode.h"

#include <unistd.h>

#include <iostream>

#include "app/bot/BotMode.h"
#include "app/bot/ProgressReport.h"
#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "engine/save/SaveStore.h"

namespace app {
namespace {

// Where the runs keep their progress, or an error text for the user.
std::string ChooseSaveFolder(const AppOptions& options, std::filesystem::path& folder) {
    if (!options.saveDir.empty()) {
        folder = options.saveDir;  // the player's own choice: go on from whatever it holds
        return {};
    }
    folder = options.out / "save";
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
        return folder.string() +
               " already holds the save of an earlier simulation; give a new --out DIR, or "
               "--save-dir " +
               folder.string() + " to go on from it";
    }
    return {};
}

// The progress line on stderr: rewritten in place on a terminal, a line every tenth of the
// way in a log.
class ProgressLine {
public:
    explicit ProgressLine(int runs) : runs_(runs), terminal_(isatty(STDERR_FILENO) != 0) {}
    ~ProgressLine() {
        if (terminal_ && shown_) std::cerr << "\n";
    }

    void Show(const BotRunRecord& run) {
        const int every = std::max(1, runs_ / 10);
        if (!terminal_ && run.run % every != 0 && run.run != runs_) return;
        std::cerr << (terminal_ ? "\r" : "") << "simulate: run " << run.run << "/" << runs_ << ", stage " << run.stage
                  << ", balance " << run.coins << (terminal_ ? "   " : "\n") << std::flush;
        shown_ = true;
    }

private:
    int runs_;
    bool terminal_;
    bool shown_ = false;
};

}  // namespace

int RunSimulateMode(const AppOptions& options) {
    if (const std::string problem = SaveFolderProblem(options.out); !problem.empty()) {
        std::cerr << "chibiroad: error: --out " << options.out.string() << " " << problem << "\n";
        return ExitCode::kBadInput;
    }
    AppOptions simulation = options;
    simulation.headless = true;
    if (const std::string problem = ChooseSaveFolder(options, simulation.saveDir); !problem.empty()) {
        std::cerr << "chibiroad: error: " << problem << "\n";
        return ExitCode::kBadInput;
    }
    // Thousands of saves a session: synced once a run instead of once a save.
    engine::SaveStore::SetSyncPolicy(engine::SaveStore::SyncPolicy::OnFlush);
    std::string bootScene;
    if (const int code =
            StartEngineOrReport(simulation, FindContentFolder(simulation), bootScene, std::cerr, "chibiroad: ");
        code != ExitCode::kSuccess) {
        return code;
    }
    std::vector<BotRunRecord> runs;
    ProgressReport::Context context;
    if (!options.saveDir.empty()) context.startedFrom = "the save in " + options.saveDir.string();
    int code = ExitCode::kSuccess;
    {
        ProgressLine progress(options.runs);
        code = PlayHeadlessBotRuns(
            simulation, bootScene,
            [&runs, &progress](const BotRunRecord& run) {
                runs.push_back(run);
                progress.Show(run);
            },
            std::cerr, &context.stopped);
    }
    StopEngine();
    if (code == ExitCode::kContentError) return code;
    code = ReportUnsavedProgress(code, std::cerr, &context.unsaved);
    if (const std::string problem = ProgressReport::Write(options.out, runs, context); !problem.empty()) {
        std::cerr << "chibiroad: error: " << problem << "\n";
        return ExitCode::kBadInput;
    }
    std::cout << "simulate: " << runs.size() << (runs.size() == 1 ? " run" : " runs") << ", report in "
              << (options.out / "report.md").string() << "\n";
    return code;
}

}  // namespace app
