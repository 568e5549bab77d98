/*
 * Runs WorkerPool against real shell processes and checks what it reports about them. A task pairs
 * a player number with program arguments; RunAll blocks until the started workers have ended,
 * calls the handlers on the way and returns the outcomes. The cases cover run counting, the ways a
 * worker can end, the limit on parallel jobs and stopping early.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bot/WorkerPool.h"

using app::WorkerPool;

namespace {

// With /bin/sh as the pool's program, this makes the worker run `sh -c script`.
WorkerPool::Task Shell(int player, const std::string& script) { return {player, {"-c", script}}; }

}  // namespace

TEST(WorkerPool, TellsRunsAndHowEachWorkerEnded) {
    const std::vector<WorkerPool::Task> tasks = {
        Shell(0, "echo run 1; echo run 2; exit 0"),
        Shell(1, "echo run 1; echo 'chibiroad: the autopilot stopped: stuck' >&2; exit 1"),
        Shell(2, "echo noise; kill -SEGV $$"),
        Shell(3, "printf 'run 1\\nrun'; printf ' 2\\n'"),
    };
    // Indexed by player, so the players above must be numbered 0 to 3.
    std::vector<int> runs(tasks.size(), 0);
    int ended = 0;
    WorkerPool pool("/bin/sh", 2);
    WorkerPool::Events events;
    events.runEnded = [&runs](int player) { ++runs[static_cast<size_t>(player)]; };
    events.workerEnded = [&ended](const WorkerPool::Outcome&) { ++ended; };
    std::vector<WorkerPool::Outcome> outcomes = pool.RunAll(tasks, events);
    // Two jobs run side by side and may end in either order, while the checks below index by
    // player.
    std::sort(outcomes.begin(), outcomes.end(), [](const auto& a, const auto& b) { return a.player < b.player; });
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(runs, (std::vector<int>{2, 1, 0, 2}));
    EXPECT_EQ(outcomes[0].exitCode, 0);
    EXPECT_EQ(outcomes[0].failure, "");
    EXPECT_EQ(outcomes[1].exitCode, 1);
    EXPECT_EQ(outcomes[1].failure, "exit 1: chibiroad: the autopilot stopped: stuck");
    EXPECT_EQ(outcomes[2].exitCode, -1);
    // rfind from position 0 is a prefix test; whatever follows the signal number is left open.
    EXPECT_EQ(outcomes[2].failure.rfind("killed by signal " + std::to_string(SIGSEGV), 0), 0u) << outcomes[2].failure;
    EXPECT_EQ(outcomes[3].failure, "");

    WorkerPool missing("/no/such/program", 1);
    const auto failed = missing.RunAll({Shell(0, "exit 0")}, {});
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].exitCode, 127);
    EXPECT_NE(failed[0].failure.find("cannot start /no/such/program"), std::string::npos) << failed[0].failure;
}

// Each worker writes how many workers (itself too) were running a moment after it started;
// with two jobs that is never more than two.
TEST(WorkerPool, RunsNoMoreWorkersAtOnceThanItsJobs) {
    const auto folder = std::filesystem::temp_directory_path() / "chibi_worker_pool_jobs";
    // Markers left by an aborted run would be counted as running workers.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "running");
    std::vector<WorkerPool::Task> tasks;
    for (int player = 0; player < 6; ++player) {
        const std::string me = std::to_string(player);
        // The marker stays for a second sleep after the count, so that a worker started at the
        // same time still sees it.
        tasks.push_back(Shell(player, "cd '" + folder.string() + "' && touch running/" + me +
                                          " && sleep 0.05 && ls running | wc -l > seen-" + me +
                                          " && sleep 0.05 && rm running/" + me));
    }
    WorkerPool pool("/bin/sh", 2);
    for (const auto& outcome : pool.RunAll(tasks, {})) EXPECT_EQ(outcome.failure, "") << outcome.player;
    int most = 0;
    for (int player = 0; player < 6; ++player) {
        std::ifstream seen(folder / ("seen-" + std::to_string(player)));
        int running = 0;
        seen >> running;
        // A worker counts its own marker, so 0 means that its file is missing or empty.
        ASSERT_GE(running, 1) << player;
        most = std::max(most, running);
    }
    EXPECT_LE(most, 2);
    std::filesystem::remove_all(folder);
}

TEST(WorkerPool, StopStartingLeavesTheRestUnstarted) {
    WorkerPool pool("/bin/sh", 1);
    WorkerPool::Events events;
    events.workerEnded = [&pool](const WorkerPool::Outcome& outcome) {
        // With one job, player 0 ends before player 1 would start, so stopping here leaves a
        // single outcome.
        if (outcome.exitCode == 3) pool.StopStarting();
    };
    const auto outcomes = pool.RunAll({Shell(0, "exit 3"), Shell(1, "exit 0"), Shell(2, "exit 0")}, events);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].player, 0);
    EXPECT_GE(WorkerPool::UsableCores(), 1);
}
