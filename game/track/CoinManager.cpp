#include "game/track/CoinManager.h"

#include <algorithm>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/formations/Spiral.h"

namespace game {
namespace {

constexpr float kBobHeight = 0.1f;
constexpr float kBobSeconds = 1.0f;

}  // namespace

int CoinManager::CoinCount(int k) {
    const int lo = std::max(3, 3 * k);
    const int hi = std::min(50, 4 * k) + 1;
    // The shared generator answers an empty or reversed span with its lower bound; the
    // draw is made all the same, so every level uses the generator alike.
    return engine::Random::Range(lo, hi);
}

void CoinManager::Start() { CreateCoin(); }

void CoinManager::CreateCoin() {
    const int count = CoinCount(GameManager::Instance().IncomeUpgradeCount);
    if (const engine::GameObject* coin = coinPrefab.Get()) {
        // Numbered ("Coin1", "Coin2", ...) so each coin of a cluster has a path of its own.
        for (int i = 1; i <= count; ++i)
            engine::Instantiate(*coin, &GetTransform()).SetName(coin->GetName() + std::to_string(i));
    }
    FormatCoin();
    Tween();
}

void CoinManager::FormatCoin() {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        const engine::Vector2 spot = SpiralPoint(i, DistanceFactor, Radius);
        t.GetChild(i).SetLocalPosition({spot.x, 0.0f, spot.y});
    }
}

void CoinManager::Tween() {
    engine::Transform& t = GetTransform();
    engine::Tweens::LocalMoveY(t, t.GetLocalPosition().y + kBobHeight, kBobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void CoinManager::Reflect(engine::TypeBuilder<CoinManager>& type) {
    type.Field("coinPrefab", &CoinManager::coinPrefab)
        .Field("DistanceFactor", &CoinManager::DistanceFactor)
        .Field("Radius", &CoinManager::Radius);
}

}  // namespace game
