#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchArtCache.h"
#include "engine/art/ArtRecipes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kSprites = 2000;

std::filesystem::path ArtFolder() {
    const char* content = std::getenv("CHIBI_CONTENT_DIR");
    return std::filesystem::path(content ? content : "content") / "art";
}

// A crowd of `kSprites` runners (six characters) on a road seen from the game's chase camera,
// drawn headless at 540 x 960. Returns false when the art or the renderer is missing.
bool BuildCrowd(bool shadows) {
    engine::Engine::Reset();
    engine::Engine::Start();
    engine::RegisterRenderTypes();
    engine::Random::Seed(7);
    engine::ArtRecipes::LoadAll(ArtFolder(), BenchArtCacheFolder());
    if (!engine::SpriteLibrary::Find("chibi01") || !engine::Renderer::InitHeadless(540, 960)) return false;
    engine::RenderSettings::SetSky({0.31f, 0.66f, 1.0f}, {0.84f, 0.94f, 1.0f});
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 9, -9});
    camera.GetTransform().SetEulerAngles({32, 0, 0});
    camera.AddComponent<engine::Camera>().fieldOfView = 55.0f;
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject& runner = engine::GameObject::Create("Runner");
        runner.GetTransform().SetPosition({engine::Random::Range(-3.5f, 3.5f), 0, engine::Random::Range(0.0f, 30.0f)});
        auto& sprite = runner.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::SpriteLibrary::Find("chibi0" + std::to_string(1 + i % 6));
        sprite.shadow = shadows;
    }
    return true;
}

void RenderCrowd(benchmark::State& state, bool shadows) {
    if (!BuildCrowd(shadows)) {
        state.SkipWithError("no art recipes or no renderer");
        return;
    }
    engine::Renderer::Render();  // uploads the textures once
    for (auto _ : state) engine::Renderer::Render();
    const engine::RenderStats stats = engine::Renderer::LastFrameStats();
    state.counters["worldItems"] = stats.worldItems;
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetItemsProcessed(state.iterations() * kSprites);
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
}

// Frame time of 2,000 billboards of six characters, headless 540 x 960.
void BM_Render2000Sprites(benchmark::State& state) { RenderCrowd(state, false); }
BENCHMARK(BM_Render2000Sprites)->Unit(benchmark::kMillisecond);

// The same crowd with a soft shadow under every runner (twice the shapes).
void BM_Render2000SpritesWithShadows(benchmark::State& state) { RenderCrowd(state, true); }
BENCHMARK(BM_Render2000SpritesWithShadows)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Start-up cost of drawing every shipped art recipe into sprites.
void BM_DrawShippedArt(benchmark::State& state) {
    int sprites = 0;
    for (auto _ : state) sprites = engine::ArtRecipes::LoadAll(ArtFolder());
    state.counters["sprites"] = sprites;
}
BENCHMARK(BM_DrawShippedArt)->Unit(benchmark::kMillisecond);

// The same start-up with the painted art taken from a warm cache: reading and checking every
// recipe, the fonts and the cache file.
void BM_LoadShippedArtFromCache(benchmark::State& state) {
    engine::ArtRecipes::LoadAll(ArtFolder(), BenchArtCacheFolder());  // warms the cache when cold
    int sprites = 0;
    for (auto _ : state) sprites = engine::ArtRecipes::LoadAll(ArtFolder(), BenchArtCacheFolder());
    state.counters["sprites"] = sprites;
}
BENCHMARK(BM_LoadShippedArtFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
