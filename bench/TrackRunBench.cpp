#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/startup/AppOptions.h"
#include "app/startup/AppStartup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/track/TrackManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped game scene as the app starts it (content, art, services), headless and
// without rendering, with a save folder of its own.
class GameScene {
public:
    GameScene() {
        folder_ = std::filesystem::temp_directory_path() / "chibi-track-bench";
        std::filesystem::create_directories(folder_);
        app::AppOptions options;
        options.headless = true;
        options.contentDir = CHIBI_BENCH_CONTENT_DIR;
        options.saveDir = folder_;
        app::StartEngine(options, options.contentDir);
        engine::Log::SetEchoToStderr(false);
    }
    ~GameScene() {
        app::StopEngine();
        engine::Log::SetEchoToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // Loads "Game" and runs its first frames: the generator has built the level.
    static void Load() {
        engine::SceneManager::LoadSceneNow("Game");
        engine::Engine::Frames(2);
    }

private:
    std::filesystem::path folder_;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One whole generated run (seed 5, unsteered) with the crowd held at `runners`: topped up
// or trimmed back to that size before every frame, so gates, obstacles, both fights and the
// walls keep working on a crowd of that size. Returns the time of every frame in seconds,
// not counting the topping up. Ends when the run stops (the super jump's card) or after
// 40 s of game time.
std::vector<double> HeldCrowdRunFrames(int runners) {
    engine::Random::Seed(5);
    GameScene::Load();
    game::GameManager& game = game::GameManager::Instance();
    game::ChibiManager& crowd = game::ChibiManager::Instance();
    game.GameStart();
    std::vector<double> frames;
    for (int frame = 0; frame < 40 * 60 && game.State; ++frame) {
        if (crowd.ChibiCountValue() != runners) crowd.CreateChibi(runners);
        const Clock::time_point start = Clock::now();
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
        frames.push_back(Seconds(Clock::now() - start));
    }
    return frames;
}

double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double WorstOf(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The run above at N runners: median and worst frame.
void BM_GeneratedRunHeldCrowd(benchmark::State& state) {
    const int runners = static_cast<int>(state.range(0));
    GameScene scene;
    std::vector<double> frames;
    for (auto _ : state) {
        frames = HeldCrowdRunFrames(runners);
        double total = 0.0;
        for (const double took : frames) total += took;
        state.SetIterationTime(total);
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = 1e3 * MedianOf(frames);
    state.counters["worst_ms"] = 1e3 * WorstOf(frames);
    state.counters["road_end_z"] = engine::SceneManager::FindByPath("/Road")->GetTransform().GetPosition().z;
}
BENCHMARK(BM_GeneratedRunHeldCrowd)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The frame's growth from 1,000 to 10,000 runners, measured so that both sizes meet the
// same machine: three runs of each, taken in turn, and the median and worst frame of each
// size over all its frames. Measured apart, as above, the two sizes can fall into a quiet
// and a busy moment of the machine.
void BM_GeneratedRunGrowth(benchmark::State& state) {
    constexpr int kRounds = 3;
    GameScene scene;
    std::vector<double> small;
    std::vector<double> large;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<double> smallRun = HeldCrowdRunFrames(1000);
            small.insert(small.end(), smallRun.begin(), smallRun.end());
            const std::vector<double> largeRun = HeldCrowdRunFrames(10000);
            large.insert(large.end(), largeRun.begin(), largeRun.end());
        }
    }
    const double smallMedian = MedianOf(small);
    const double largeMedian = MedianOf(large);
    state.counters["median_1000_ms"] = 1e3 * smallMedian;
    state.counters["median_10000_ms"] = 1e3 * largeMedian;
    state.counters["median_growth"] = smallMedian > 0.0 ? largeMedian / smallMedian : 0.0;
    state.counters["worst_growth"] = WorstOf(small) > 0.0 ? WorstOf(large) / WorstOf(small) : 0.0;
}
BENCHMARK(BM_GeneratedRunGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same scene before the start, with N runners standing at the start line: the frame's
// fixed cost per runner (updates, triggers, layout), without hazards, fights or walls.
void BM_StandingCrowdFrame(benchmark::State& state) {
    GameScene scene;
    GameScene::Load();
    game::ChibiManager::Instance().CreateChibi(static_cast<int>(state.range(0)));
    engine::Engine::Frames(60);  // the layout has settled
    for (auto _ : state) engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
}
BENCHMARK(BM_StandingCrowdFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A restart: GameManager.ReStart to the first frame of the new generated level (the frame
// that reloads the scene at its end, and the next, in which the generator builds the road).
void BM_RestartToNewLevel(benchmark::State& state) {
    GameScene scene;
    GameScene::Load();
    for (auto _ : state) {
        game::GameManager::Instance().ReStart();
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
    }
    auto* track = engine::SceneManager::FindObjectsOfType<game::TrackManager>().front();
    state.counters["last_road_z"] = track->CurrentZ();
}
BENCHMARK(BM_RestartToNewLevel)->Unit(benchmark::kMillisecond);

}  // namespace
