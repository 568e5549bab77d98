/*
 * Answers a runner's touch with the pick-up animation, sound, sparkle and count; the count rises
 * at once, not when the animation ends.
 */
#include "game/track/Coin.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/core/GameManager.h"
#include "game/track/CoinSparkle.h"

namespace game {
namespace {

constexpr float kPickUpSeconds = 0.5f;
constexpr float kRise = 2.0f;

}  // namespace

void Coin::OnTriggerEnter(engine::BoxCollider& other) {
    if (!other.CompareTag("Chibi")) return;
    engine::Transform& t = GetTransform();
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Sequence pickUp = engine::Tweens::NewSequence();
    // Join runs the rise alongside the shrink, so both take half a second in total; a coin touched
    // at height 1 rises to 3.
    pickUp.Append(engine::Tweens::Scale(t, 0.0f, kPickUpSeconds).SetEase(engine::Ease::InBack))
        .Join(engine::Tweens::MoveY(t, t.GetPosition().y + kRise, kPickUpSeconds).SetEase(engine::Ease::OutCubic))
        .OnComplete([self] {
            if (engine::GameObject* coin = self.Get()) coin->SetActive(false);
        });
    PlaySound(GameSound::Coin);
    CoinSparkle::At(t.GetPosition());
    GameManager::Instance().TempCoin += 1;
}

}  // namespace game
