#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A saw blade sweeping across the road and back, blade spinning.
class HorizontalSawBlade : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<HorizontalSawBlade>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::MoveHorizontal(*this); }
};

}  // namespace game
