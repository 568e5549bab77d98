#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/BenchArtCache.h"
#include "engine/art/ArtRecipes.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"

namespace {

std::filesystem::path ContentFolder() {
    const char* content = std::getenv("CHIBI_CONTENT_DIR");
    return content ? content : "content";
}

// The shipped Game scene in a run with `runners` runners, drawn headless at 540 x 960. The
// road is held still once the run has begun, so the crowd keeps its size while it runs in
// place (running animation, layout, triggers with the road's colliders, rendering).
bool StartRun(int runners, const std::filesystem::path& saveFolder) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    engine::SceneManager::SetContentRoot(ContentFolder());
    engine::Engine::Start();
    game::RegisterGameTypes();
    engine::SaveStore::Open(saveFolder);
    engine::ArtRecipes::LoadAll(ContentFolder() / "art", BenchArtCacheFolder());
    if (!engine::Renderer::InitHeadless(540, 960)) return false;
    engine::Engine::SetHooks({{}, {}, [] { engine::Renderer::Render(); }});
    engine::SceneManager::LoadSceneNow("Game");
    engine::Engine::Frames(2);
    game::GameManager& manager = game::GameManager::Instance();
    manager.isConnected = true;
    manager.GameStart();
    manager.Speed = 0.0f;
    game::ChibiManager::Instance().CreateChibi(runners - game::ChibiManager::Instance().ChibiCountValue());
    engine::Engine::Frames(60);  // the layout tweens settle and every sprite copy is made
    return true;
}

// One timed frame, kept out of line so that callgrind can count the timed frames alone
// (--toggle-collect='*TimedGameFrame*'), leaving out the frames of the warm-up.
[[gnu::noinline]] void TimedGameFrame() { engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds); }

// One whole game frame (simulation and rendering) with N runners.
void BM_GameFrame(benchmark::State& state) {
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "chibi-game-frame-bench";
    std::filesystem::create_directories(saves);
    if (!StartRun(static_cast<int>(state.range(0)), saves)) {
        state.SkipWithError("no renderer or no content");
        return;
    }
    for (auto _ : state) TimedGameFrame();
    state.counters["runners"] = game::ChibiManager::Instance().ChibiCountValue();
    const engine::RenderStats stats = engine::Renderer::LastFrameStats();
    state.counters["worldItems"] = stats.worldItems;
    state.counters["pixels_per_frame"] = static_cast<double>(stats.pixels);
    state.counters["screens_per_frame"] = static_cast<double>(stats.pixels) / (540.0 * 960.0);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    state.counters["sprite_draws"] = stats.spriteDraws;
    state.counters["hidden_sprites"] = stats.hiddenSprites;
    engine::Engine::SetHooks({});
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::SaveStore::Close();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}
BENCHMARK(BM_GameFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
