#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A row of spines nudged once to a random lateral position.
class Spine : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<Spine>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::Static(*this); }
};

}  // namespace game
