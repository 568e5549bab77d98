#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A hammer that lifts and slams, tilting to the left between blows.
class Hammer : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<Hammer>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::Stomping_LeftSide(*this); }
};

}  // namespace game
