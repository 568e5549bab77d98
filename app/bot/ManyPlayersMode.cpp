/*
 * Plays the players of one share in worker processes and gathers their results into a single
 * report. The output folder and a folder per player are made first, then one command line per
 * player goes to the worker pool. The runs themselves come back through those folders; the pool
 * only passes on progress, failures and exit codes. Once it is done, each folder is read and
 * joined with the failure noted for its player, and the spread report is written even after a
 * failure or an interrupt.
 */
#include "app/bot/ManyPlayersMode.h"

#include <unistd.h>

#include <iostream>
#include <map>
#include <random>

#include "app/bot/ReportFolder.h"
#include "app/bot/SimulationProgressBar.h"
#include "app/bot/SpreadReport.h"
#include "app/bot/WorkerPool.h"
#include "app/startup/AppStartup.h"
#include "app/startup/ExitCode.h"

namespace app {
namespace {

// Exit status of a simulation stopped by SIGINT or SIGTERM, as a shell reports Ctrl-C.
constexpr int kInterruptedExit = 130;

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

SimulationPlan PlanFor(const AppOptions& options, const std::filesystem::path& content) {
    SimulationPlan plan;
    // A given seed of 0 is still used, as the test is whether a seed is present. Shards started
    // without one each draw their own.
    plan.seed = options.seed ? *options.seed : std::random_device{}();
    plan.players = options.players;
    plan.runs = options.runs;
    plan.shardIndex = options.shardIndex;
    plan.shardCount = options.shardCount;
    plan.content = SimulationPlan::ContentFingerprint(content);
    return plan;
}

// The worker's command line: the one-player simulation of `player` into its own folder.
WorkerPool::Task WorkerTask(const AppOptions& options, const SimulationPlan& plan, const std::filesystem::path& out,
                            const std::filesystem::path& content, int player) {
    WorkerPool::Task task;
    task.player = player;
    // The seed is derived from the plan's seed and the player's number only, so neither the shard
    // nor the number of jobs enters into it.
    task.arguments = {"simulate",  "--worker",
                      "--runs",    std::to_string(plan.runs),
                      "--seed",    std::to_string(SimulationPlan::PlayerSeed(plan.seed, player)),
                      "--out",     (out / SimulationPlan::PlayerFolder(player)).string(),
                      "--content", content.string()};
    if (!options.artCacheDir.empty()) {
        task.arguments.insert(task.arguments.end(), {"--art-cache", Absolute(options.artCacheDir).string()});
    }
    if (!options.servicesFile.empty()) {
        task.arguments.insert(task.arguments.end(), {"--services", Absolute(options.servicesFile).string()});
    }
    return task;
}

// Every player of the share as its folder holds it, with how its worker ended.
std::vector<PlayerRuns> CollectPlayers(const std::filesystem::path& out, const SimulationPlan& plan,
                                       const std::map<int, std::string>& failures, bool interrupted) {
    std::vector<PlayerRuns> players;
    for (const int index : plan.SharePlayers()) {
        PlayerRuns player;
        player.player = index;
        player.seed = SimulationPlan::PlayerSeed(plan.seed, index);
        const auto failure = failures.find(index);
        if (failure != failures.end()) player.failure = failure->second;
        std::string error;
        // A read error counts only when the worker reported no failure, so the worker's own reason
        // is kept over the unreadable folder it may have left.
        if (auto read = ReportFolder::ReadPlayer(out, player, -1, error)) player = *read;
        else if (player.failure.empty()) player.failure = error;
        // A wrong number of runs is a failure as well: with 20 planned and 7 read, the player is
        // marked stopped after an interrupt and not played otherwise.
        if (player.failure.empty() && static_cast<int>(player.runs.size()) != plan.runs) {
            player.failure = interrupted ? "stopped: the simulation was interrupted" : "not played";
        }
        players.push_back(player);
    }
    return players;
}

}  // namespace

int RunManyPlayersMode(const AppOptions& options) {
    const std::filesystem::path out = Absolute(options.out);
    if (const std::string problem = ReportFolder::PrepareNew(out); !problem.empty()) {
        std::cerr << "chibiroad: error: --out " << options.out.string() << " " << problem << "\n";
        return ExitCode::kBadInput;
    }
    const std::filesystem::path content = Absolute(FindContentFolder(options));
    const SimulationPlan plan = PlanFor(options, content);
    std::vector<WorkerPool::Task> tasks;
    for (const int player : plan.SharePlayers()) {
        if (const std::string problem = ReportFolder::MakePlayerFolder(out, player); !problem.empty()) {
            std::cerr << "chibiroad: error: " << problem << "\n";
            return ExitCode::kBadInput;
        }
        tasks.push_back(WorkerTask(options, plan, out, content, player));
    }

    const int jobs = options.jobs > 0 ? options.jobs : WorkerPool::UsableCores();
    WorkerPool pool(WorkerPool::OwnExecutable(), jobs);
    // Must come before RunAll: the code below relies on Interrupted() to tell a stopped simulation
    // from a finished one.
    WorkerPool::StopOnInterrupt();
    std::map<int, std::string> failures;
    int code = ExitCode::kSuccess;
    {
        // The block ends the bar before the error lines below go to the same stream. Its last
        // total is in runs: 4 players of 25 runs make 100.
        SimulationProgressBar progress(std::cerr, isatty(STDERR_FILENO) != 0, static_cast<int>(tasks.size()),
                                       static_cast<int>(tasks.size()) * plan.runs);
        WorkerPool::Events events;
        events.runEnded = [&progress](int) { progress.RunEnded(); };
        events.tick = [&progress] { progress.Tick(); };
        events.workerEnded = [&](const WorkerPool::Outcome& outcome) {
            progress.PlayerEnded();
            // Once interrupted, a worker's end is not noted as a failure of its own;
            // CollectPlayers marks the unfinished players as stopped instead.
            if (outcome.failure.empty() || WorkerPool::Interrupted()) return;
            failures[outcome.player] = outcome.failure;
            // A content error replaces an earlier kFailed, while kFailed is set only over
            // kSuccess, so a later failure cannot hide the content error.
            if (outcome.exitCode == ExitCode::kContentError) {
                pool.StopStarting();  // every other player would find the same content broken
                code = ExitCode::kContentError;
            } else if (code == ExitCode::kSuccess) {
                code = ExitCode::kFailed;
            }
        };
        pool.RunAll(tasks, events);
    }
    // Read once, so the players' notes and the exit code agree even if a signal arrives while the
    // report is being written.
    const bool interrupted = WorkerPool::Interrupted();
    const std::vector<PlayerRuns> players = CollectPlayers(out, plan, failures, interrupted);
    for (const auto& [player, failure] : failures) {
        std::cerr << "chibiroad: error: player " << player << " (seed " << SimulationPlan::PlayerSeed(plan.seed, player)
                  << ") failed: " << failure << "\n";
    }
    // A report that cannot be written decides the exit code ahead of an interrupt or a failed
    // worker.
    if (const std::string problem = SpreadReport::Write(out, plan, players); !problem.empty()) {
        std::cerr << "chibiroad: error: " << problem << "\n";
        return ExitCode::kBadInput;
    }
    if (interrupted) {
        std::cerr << "chibiroad: interrupted; the report in " << (out / "report.md").string()
                  << " holds the players who finished\n";
        return kInterruptedExit;
    }
    std::cout << "simulate: " << players.size() << (players.size() == 1 ? " player" : " players") << ", report in "
              << (out / "report.md").string() << "\n";
    return code;
}

}  // namespace app
