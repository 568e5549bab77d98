#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/bot/BotMode.h"
#include "app/startup/AppOptions.h"
#include "app/startup/AppStartup.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// What `chibiroad simulate --runs N --seed 1` plays: the autopilot's runs from the boot scene
// on a fresh save, headless, its saves synced once a run as the simulator's are. Reports the
// game time played per second of process CPU time (the simulator's speed as a multiple of
// real time) after start-up and with the start-up counted (content check, art from the warm
// cache, the boot scene), and the CPU a run.
void BM_SimulateAutopilotRuns(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "chibi-simulate-bench";
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    double startupSeconds = 0.0;
    int runs = 0;
    engine::SaveStore::SetSyncPolicy(engine::SaveStore::SyncPolicy::OnFlush);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::AppOptions options;
        options.headless = true;
        options.runs = static_cast<int>(state.range(0));
        options.seed = 1;
        options.contentDir = CHIBI_BENCH_CONTENT_DIR;
        options.saveDir = folder;
        std::ostringstream errors;
        std::string bootScene;
        state.ResumeTiming();
        const double startupStart = CpuSeconds();
        if (app::StartEngineOrReport(options, options.contentDir, bootScene, errors, "") != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        engine::Log::SetEchoToStderr(false);
        const double cpuStart = CpuSeconds();
        startupSeconds += cpuStart - startupStart;
        const int code = app::PlayHeadlessBotRuns(
            options, bootScene,
            [&](const app::BotRunRecord& run) {
                gameSeconds += run.seconds;
                ++runs;
            },
            errors);
        cpuSeconds += CpuSeconds() - cpuStart;
        state.PauseTiming();
        app::StopEngine();
        engine::Log::SetEchoToStderr(true);
        state.ResumeTiming();
        if (code != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
    engine::SaveStore::SetSyncPolicy(engine::SaveStore::SyncPolicy::EverySave);
    if (cpuSeconds > 0.0) state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    if (cpuSeconds > 0.0) state.counters["game_s_per_cpu_s_with_startup"] = gameSeconds / (cpuSeconds + startupSeconds);
    if (runs > 0) state.counters["cpu_s_per_run"] = cpuSeconds / runs;
}
BENCHMARK(BM_SimulateAutopilotRuns)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
