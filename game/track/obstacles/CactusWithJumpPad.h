#pragma once

#include "engine/scene/Ref.h"
#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A cactus with a jump pad ramp beside it. On its first frame only the ramp moves, to a
// random lateral position within 0.7 of the road's half-width; the cactus keeps its place
// (its static movement is never started).
class CactusWithJumpPad : public Obstacle {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<CactusWithJumpPad>& type) {
        ReflectObstacle(type);
        type.Field("ramp", &CactusWithJumpPad::ramp);
    }

    engine::Ref<engine::Transform> ramp;

protected:
    void ExecuteMovement() override { MovementPattern::Static(*this); }
};

}  // namespace game
