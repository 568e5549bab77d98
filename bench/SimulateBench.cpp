#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/bot/BotMode.h"
#include "app/startup/AppOptions.h"
#include "app/startup/AppStartup.h"
#include "engine/core/Log.h"

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// What `chibiroad simulate --runs 10 --seed 1` plays after start-up: the autopilot's runs from
// the boot scene on a fresh save, headless. Reports the game time played per second of
// process CPU time (the simulator's speed as a multiple of real time) and the CPU a run.
void BM_SimulateAutopilotRuns(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "chibi-simulate-bench";
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    int runs = 0;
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
        if (app::StartEngineOrReport(options, options.contentDir, bootScene, errors, "") != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        engine::Log::SetEchoToStderr(false);
        state.ResumeTiming();
        const double cpuStart = CpuSeconds();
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
    if (cpuSeconds > 0.0) state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    if (runs > 0) state.counters["cpu_s_per_run"] = cpuSeconds / runs;
}
BENCHMARK(BM_SimulateAutopilotRuns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
