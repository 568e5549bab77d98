#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A saw blade circling its authored spot at the road's half-width, blade spinning.
class AroundSawBlade : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<AroundSawBlade>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::MoveAround(*this); }
};

}  // namespace game
