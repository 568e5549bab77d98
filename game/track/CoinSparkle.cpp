/*
 * Keeps one shared reference to the most recently enabled sparkle, through which At emits
 * particles without the caller knowing the scene.
 */
#include "game/track/CoinSparkle.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace game {

engine::Ref<CoinSparkle>& CoinSparkle::Current() {
    static engine::Ref<CoinSparkle> current;
    return current;
}

void CoinSparkle::At(engine::Vector3 where) {
    CoinSparkle* sparkle = Current().Get();
    engine::ParticleSystem* system = sparkle ? sparkle->effect.Get() : nullptr;
    if (system) system->EmitAt(where, sparkle->particles);
}

CoinSparkle::~CoinSparkle() { OnDisable(); }

void CoinSparkle::OnEnable() { Current() = this; }

void CoinSparkle::OnDisable() {
    // A sparkle enabled later has already replaced this one and must stay current.
    if (Current().Get() == this) Current() = nullptr;
}

void CoinSparkle::Reflect(engine::TypeBuilder<CoinSparkle>& type) {
    type.Field("effect", &CoinSparkle::effect).Field("particles", &CoinSparkle::particles);
}

}  // namespace game
