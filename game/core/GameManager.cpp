#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Material.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraController.h"
#include "game/core/KeyStore.h"
#include "game/core/YieldInstructionCache.h"

namespace game {
namespace {

constexpr std::array<int, GameManager::kPriceSteps> kTeamSizeCost = {
    3,    10,   40,   100,  210,  350,  490,  640,  790,   940,   1130,  1350,  1620, 1950,
    2340, 2800, 3360, 4030, 4840, 5800, 6960, 8350, 10020, 12030, 14430, 17320, 20780};
constexpr std::array<int, GameManager::kPriceSteps> kIncomeCost = {
    2,    6,    10,   40,   80,   210,  390,  640,  790,   940,   1130,  1350,  1620, 1950,
    2340, 2800, 3360, 4030, 4840, 5800, 6960, 8350, 10020, 12030, 14430, 17320, 20780};

constexpr float kFinishSpeed = 15.0f;
constexpr const char* kGameScene = "Game";

// Waits for the end of the frame, then replaces the scene: every per-frame step of this
// frame has run by then.
engine::Routine RestartScene() {
    co_await YieldInstructionCache::WaitForEndOfFrame;
    engine::SceneManager::LoadScene(kGameScene);
}

}  // namespace

GameManager::GameManager() : TeamSizeUpgradeCost(kTeamSizeCost), incomeUpgradeCost(kIncomeCost) {}

void GameManager::Awake() {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // Values the game cannot have saved count as missing, so a damaged file cannot start
    // the game in a state that overflows on the next win or upgrade.
    Stage = engine::SaveStore::LoadIntInRange(KeyStore::StageKey, 1, 1, kIntMax);
    // A count outside 0 to kMaxIncomeUpgradeCount loads as 0, not as the nearest limit.
    IncomeUpgradeCount = engine::SaveStore::LoadIntInRange(KeyStore::IncomeUpgradeKey, 0, 0, kMaxIncomeUpgradeCount);
    Coin = engine::SaveStore::LoadIntInRange(KeyStore::CoinKey, 0, 0, kIntMax);
    engine::Time::SetTargetFrameRate(60);
}

// The road stands still unless the run is going and isConnected is set, so losing either one
// pauses the movement without changing Speed.
void GameManager::Update() {
    if (!State || !isConnected) return;
    engine::Transform* road = Road.Get();
    if (!road) return;
    // The road's world forward axis, applied along the road's own axes: an unrotated road
    // moves towards negative world z (roads are authored unrotated).
    const engine::Vector3 step = road->Forward() * (-Speed * engine::Time::DeltaTime());
    // At a Speed of 8, a frame of 0.05 s moves the road 0.4 units, and at the finish speed of 15
    // it moves 0.75.
    road->Translate(step, engine::Space::Self);
}

// Tweens are ended first, while the objects they move still exist. The scene is not replaced
// inside this call, so the caller's remaining code still runs in the old one.
void GameManager::ReStart() {
    engine::Tweens::KillAll();
    engine::Tweens::Clear();
    // Memory is released as objects go; there is no collector to run.
    engine::StartRoutine(*this, RestartScene());
}

void GameManager::FinishView() {
    Speed = kFinishSpeed;
    if (CameraController* camera = cameraController.Get()) camera->SetFinishView();
}

// Takes no coins and does not check the limit. The caller must stop at kMaxIncomeUpgradeCount,
// since Awake treats a larger saved count as missing.
void GameManager::UpgradeIncome() {
    IncomeUpgradeCount = engine::SaturatingAdd(IncomeUpgradeCount, 1);
    engine::SaveStore::SaveInt(KeyStore::IncomeUpgradeKey, IncomeUpgradeCount);
}

// The limits add up: a draw of 0.5 gives 0, 0.85 gives 1 and 0.95 gives 2. For an even draw from 0
// to 1 that is 80, 10 and 10 percent.
int GameManager::GetRandomIndexBasedOnProbability() const {
    const float r = engine::Random::Value();
    if (r < 0.8f) return 0;
    if (r < 0.9f) return 1;
    return 2;
}

// The order of skyBoxes sets how common each sky is, the first being the usual one. With two
// skies, a draw of 0.95 asks for index 2 and changes nothing.
void GameManager::ChangeSkyBox() {
    if (skyBoxes.empty()) return;
    const size_t index = static_cast<size_t>(GetRandomIndexBasedOnProbability());
    // Indexes 1 and 2 need two and three skies; with fewer, keep the sky unchanged.
    if (index >= skyBoxes.size()) return;
    engine::RenderSettings::SetSkybox(skyBoxes[index].Get());
}

void GameManager::OpenCanvas() {
    if (engine::Canvas* c = canvas.Get()) c->GetGameObject().SetActive(true);
}

}  // namespace game
