#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A cactus nudged once to a random lateral position.
class Cactus : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<Cactus>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::Static(*this); }
};

}  // namespace game
