#pragma once

#include "game/track/obstacles/MovementPattern.h"
#include "game/track/obstacles/Obstacle.h"

namespace game {

// A knife that lifts and slams, tilting to the right between blows.
class Knife : public Obstacle {
public:
    static void Reflect(engine::TypeBuilder<Knife>& type) { ReflectObstacle(type); }

protected:
    void ExecuteMovement() override { MovementPattern::Stomping_RightSide(*this); }
};

}  // namespace game
