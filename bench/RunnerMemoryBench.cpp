#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>

#include "bench/BenchArtCache.h"
#include "engine/art/ArtRecipes.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/crowd/ChibiManager.h"

namespace {

std::filesystem::path ContentFolder() {
    const char* content = std::getenv("CHIBI_CONTENT_DIR");
    return content ? content : "content";
}

// Heap bytes in use right now: glibc's allocated chunks plus the blocks it maps on its own
// for large allocations (a vector of 10,000 records is one), which the chunk count leaves out.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The shipped Game scene with its one authored runner, after a few frames.
void LoadGame(const std::filesystem::path& saves) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    engine::SceneManager::SetContentRoot(ContentFolder());
    engine::Engine::Start();
    game::RegisterGameTypes();
    engine::SaveStore::Open(saves);
    engine::ArtRecipes::LoadAll(ContentFolder() / "art", BenchArtCacheFolder());
    engine::SceneManager::LoadSceneNow("Game");
    engine::Engine::Frames(3);
}

// What one runner of the crowd costs in memory: the heap in use with N more runners (after
// their layout has settled) minus the heap in use without them, over N. Reported as the
// counter bytesPerRunner; the time is not the point. Run it on its own
// (--benchmark_filter=BM_RunnerMemory): after another crowd benchmark in the same process
// the engine's lists already have room for the crowd, and the figure leaves that room out.
void BM_RunnerMemory(benchmark::State& state) {
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "chibi-runner-memory-bench";
    std::filesystem::create_directories(saves);
    const int runners = static_cast<int>(state.range(0));
    double perRunner = 0.0;
    for (auto _ : state) {
        LoadGame(saves);
        const size_t before = HeapInUse();
        game::ChibiManager::Instance().CreateChibi(runners);
        engine::Engine::Frames(60);
        const size_t after = HeapInUse();
        perRunner = (static_cast<double>(after) - static_cast<double>(before)) / runners;
    }
    state.counters["bytesPerRunner"] = perRunner;
    engine::Engine::Reset();
    engine::SaveStore::Close();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}
BENCHMARK(BM_RunnerMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
