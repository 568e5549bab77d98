#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The sparkle where a coin is picked up: one particle system of the scene serves every coin.
// A scene without a CoinSparkle shows none.
class CoinSparkle final : public engine::Component {
public:
    // The sparkles' particles (world space; not playing on their own).
    engine::Ref<engine::ParticleSystem> effect;
    // Particles a pick-up.
    int particles = 6;

    // A sparkle at the world point `where` from the scene's enabled CoinSparkle; nothing
    // when there is none.
    static void At(engine::Vector3 where);

    ~CoinSparkle() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<CoinSparkle>& type);

private:
    static engine::Ref<CoinSparkle>& Current();
};

}  // namespace game
