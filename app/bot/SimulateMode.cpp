#include "app/bot/SimulateMode.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "app/bot/BotMode.h"
#include "app/bot/ManyPlayersMode.h"
#include "app/bot/ProgressReport.h"
#include "app/bot/SimulateCompare.h"
#include "app/bot/SimulateMerge.h"
#include "app/bot/SpreadReport.h"
#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"
#include "engine/core/DataFile.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/LifeGameDataManager.h"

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

// What the player has unlocked so far: the characters whose bar filled (the first always
// has), whether the character was then claimed (with an ad, which the autopilot declines) or
// not, and the collection's cards won (a job of a tribe completed), as the loaded game scene
// holds them; zero when no game scene is up.
Unlocks UnlockedSoFar() {
    Unlocks unlocks;
    const std::vector<game::ChibiManager*> crowds = engine::SceneManager::FindObjectsOfType<game::ChibiManager>();
    if (const game::ChibiTable* table = crowds.empty() ? nullptr : crowds.front()->chibiTable.Get()) {
        for (size_t i = 0; i < table->ChibiDatas().size(); ++i) {
            const std::string& name = table->ChibiDatas()[i].Name;
            const bool earned = engine::SaveStore::KeyExists(name) || engine::SaveStore::KeyExists(name + "isClear");
            if (i == 0 || earned) ++unlocks.characters;
        }
    }
    if (const game::LifeGameDataManager* collection = game::LifeGameDataManager::Instance()) {
        for (const game::TribeProcessData& tribe : collection->processDatas) {
            unlocks.cards += static_cast<int>(std::count(tribe.jobComplete.begin(), tribe.jobComplete.end(), true));
        }
    }
    return unlocks;
}

// A worker of a many-player simulation tells its parent each finished run on stdout.
void TellParent(const BotRunRecord& run) { std::cout << "run " << run.run << "\n" << std::flush; }

// A worker keeps its tables up to date about a hundred times over its runs, so a worker
// stopped or killed midway leaves the runs it finished for the report.
void KeepTables(const std::filesystem::path& out, const std::vector<BotRunRecord>& runs,
                const std::vector<Unlocks>& unlocks, int runsWanted) {
    const int every = std::max(1, runsWanted / 100);
    if (runs.back().run % every != 0 || runs.back().run == runsWanted) return;  // the last one is the report's
    engine::WriteDataFile(out / "unlocks.csv", SpreadReport::UnlocksCsv(unlocks));
    engine::WriteDataFile(out / "runs.csv", ProgressReport::RunsCsv(runs));
}

int RunOnePlayer(const AppOptions& options) {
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
    std::vector<Unlocks> unlocks;
    ProgressReport::Context context;
    if (!options.saveDir.empty()) context.startedFrom = "the save in " + options.saveDir.string();
    int code = ExitCode::kSuccess;
    {
        ProgressLine progress(options.runs);
        code = PlayHeadlessBotRuns(
            simulation, bootScene,
            [&](const BotRunRecord& run) {
                runs.push_back(run);
                if (options.worker) {
                    unlocks.push_back(UnlockedSoFar());
                    KeepTables(options.out, runs, unlocks, options.runs);
                    TellParent(run);
                } else {
                    progress.Show(run);
                }
            },
            std::cerr, &context.stopped);
    }
    StopEngine();
    if (code == ExitCode::kContentError) return code;
    code = ReportUnsavedProgress(code, std::cerr, &context.unsaved);
    std::string problem = ProgressReport::Write(options.out, runs, context);
    if (problem.empty() && options.worker) {
        const auto failure = engine::WriteDataFile(options.out / "unlocks.csv", SpreadReport::UnlocksCsv(unlocks));
        if (failure) problem = (options.out / "unlocks.csv").string() + " could not be written: " + *failure;
    }
    if (!problem.empty()) {
        std::cerr << "chibiroad: error: " << problem << "\n";
        return ExitCode::kBadInput;
    }
    if (options.worker) return code;
    std::cout << "simulate: " << runs.size() << (runs.size() == 1 ? " run" : " runs") << ", report in "
              << (options.out / "report.md").string() << "\n";
    return code;
}

}  // namespace

int RunSimulateMode(const AppOptions& options) {
    switch (options.simulateAction) {
        case AppOptions::SimulateAction::Compare: return RunSimulateCompare(options);
        case AppOptions::SimulateAction::Merge: return RunSimulateMerge(options);
        case AppOptions::SimulateAction::Play: break;
    }
    return options.ManyPlayers() ? RunManyPlayersMode(options) : RunOnePlayer(options);
}

}  // namespace app
