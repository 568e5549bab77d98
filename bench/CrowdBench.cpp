/*
 * Times two crowd workloads on a small scene that is written to disk as JSON and loaded through
 * the engine's scene loader. CrowdScene writes the files once when it is built, and its Load
 * restarts the engine and loads the scene afresh. BM_CreateChibi reloads before every timed call,
 * while BM_FightFrame loads once and times successive frames of the same fight. The engine and the
 * managers are global state, so one CrowdScene is used at a time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"

namespace {

// A bare crowd scene in a temporary content folder: the crowd, its runner template, an
// enemy zone with its enemy template, no art (runners are colliders and behaviours only).
class CrowdScene {
public:
    CrowdScene() {
        // The name is fixed, so a new run overwrites whatever files an earlier one left behind.
        folder_ = std::filesystem::temp_directory_path() / "chibi-crowd-bench";
        std::filesystem::create_directories(folder_ / "scenes");
        std::filesystem::create_directories(folder_ / "templates");
        Write("templates/Runner.json", R"({"name": "Runner", "layer": 3, "components": [{"type": "Chibi"},
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}]})");
        Write("templates/Enemy.json", R"({"name": "Enemy", "tag": "Enemy", "components": [
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}],
            "children": [{"name": "Look"}]})");
        // The names here are also used as paths: the components refer to /Road and /Crowd/Runners,
        // and BM_FightFrame looks up /Road/Zone and /Road/Zone/Enemies. Renaming an object means
        // changing those too.
        Write("scenes/Crowd.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "GameManager", "Road": "/Road"}]},
            {"name": "Crowd", "components": [
                {"type": "ChibiManager", "chibiPrefab": "template:Runner", "chibiParent": "/Crowd/Runners",
                 "DistanceFactor": 0.32, "Radius": 2.4},
                {"type": "BoxCollider", "isTrigger": true, "size": [1.5, 2, 1]}],
             "children": [{"name": "Runners"}]},
            {"name": "Road", "children": [{"name": "Zone", "tag": "EnemyZone", "position": [0, 0, 4],
                "children": [{"name": "Enemies", "position": [0, -2.5, 2],
                    "components": [{"type": "EnemyManager", "enemyPrefab": "template:Enemy",
                                    "DistanceFactor": 0.32, "Radius": 2.4}]}]}]}]})");
    }
    ~CrowdScene() {
        // The engine lets go of the scene before its folder is removed. The error code keeps
        // remove_all from throwing on a file system error, since an exception leaving a destructor
        // would end the process.
        engine::Engine::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void Load() {
        engine::Engine::Reset();
        engine::Engine::Start();
        // The scene file names its components by type, so the game types are registered before the
        // scene is loaded.
        game::RegisterGameTypes();
        engine::Log::SetEchoToStderr(false);
        engine::SceneManager::SetContentRoot(folder_);
        engine::SceneManager::LoadSceneNow("Crowd");
    }

private:
    // The temporary stream closes at the end of the statement, so each file is complete before
    // Load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    std::filesystem::path folder_;
};

// CreateChibi from an empty crowd to N runners: objects, layout and the layout tweens.
void BM_CreateChibi(benchmark::State& state) {
    CrowdScene scene;
    const int runners = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Keeps the engine restart and scene load out of the measured time.
        state.PauseTiming();
        scene.Load();
        state.ResumeTiming();
        game::ChibiManager::Instance().CreateChibi(runners);
    }
    // Makes the reported rate one of runners, not calls: 10 iterations of 1,000 count as 10,000
    // items.
    state.SetItemsProcessed(state.iterations() * runners);
}
BENCHMARK(BM_CreateChibi)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of a fight: 1,000 runners pulled into 40 enemies walking into them (updates,
// triggers, tweens, destruction), measured over the first frames of contact.
void BM_FightFrame(benchmark::State& state) {
    CrowdScene scene;
    scene.Load();
    auto& crowd = game::ChibiManager::Instance();
    auto* enemies = engine::SceneManager::FindByPath("/Road/Zone/Enemies")->GetComponent<game::EnemyManager>();
    enemies->Init(40);
    crowd.CreateChibi(1000);
    engine::Engine::Frames(40);  // layout settled
    game::GameManager::Instance().State = true;
    // Each side is given its target by hand, the crowd the enemy manager and zone, the enemies the
    // crowd's parent, all before the timed loop.
    crowd.enemyManager = enemies;
    crowd.enemy = &engine::SceneManager::FindByPath("/Road/Zone")->GetTransform();
    crowd.Attack = true;
    enemies->AttackThem(crowd.chibiParent.Get());
    for (auto _ : state) {
        // A fixed step advances the fight equally per iteration, however fast the machine is.
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
    }
    state.counters["runners_left"] = crowd.ChibiCountValue();
}
// The iteration count is fixed because the fight goes on from one iteration to the next: a count
// chosen by the library would change which part of it is averaged.
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
