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

// The small burst where a runner meets an enemy, an obstacle or a wall: one particle system
// of the scene serves every hit. A scene without a HitBurst shows no bursts.
class HitBurst final : public engine::Component {
public:
    // The particles of the bursts (world space; not playing on its own).
    engine::Ref<engine::ParticleSystem> effect;
    // Particles a burst.
    int particles = 7;

    // A burst at the world point `where` (a runner's feet; it rises from half a unit above),
    // from the scene's enabled HitBurst; nothing when there is none.
    static void At(engine::Vector3 where);

    ~HitBurst() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<HitBurst>& type);

private:
    static engine::Ref<HitBurst>& Current();
};

}  // namespace game
