/*
 * Replaces the base Start so that only the ramp shifts sideways, by one random offset added to its
 * authored x; without a ramp nothing is drawn.
 */
#include "game/track/obstacles/CactusWithJumpPad.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/formations/RoadMeshCreator.h"

namespace game {

void CactusWithJumpPad::Start() {
    engine::Transform* pad = ramp.Get();
    if (!pad) return;
    constexpr float reach = 0.7f * RoadMeshCreator::roadWidth;
    const float d = engine::Random::Range(-reach, reach);
    pad->SetPosition(pad->GetPosition() + engine::Vector3{d, 0, 0});
}

}  // namespace game
