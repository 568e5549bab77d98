#pragma once

#include <unordered_map>
#include <vector>

#include "app/bot/BotSteering.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class BoxCollider;
}
namespace game {
class ChibiManager;
class GameManager;
}  // namespace game

namespace app {

// The autopilot's eyes on the road: reads the crowd, the gates not yet passed, the coins, the kill
// volumes and, as the finish line nears, the super jump pad from the loaded scene into a
// BotRoadView. It only reads; nothing in the scene is moved. A kill volume that moves
// sideways counts for where it will be while it crosses the crowd, judged from how far it
// moved since the last reading and turning back at the road's edges.
class BotRoadReader {
public:
    // The road as it stands now. `crowd` and `game` are the running scene's managers.
    BotRoadView Read(const game::ChibiManager& crowd, const game::GameManager& game);
    // Forgets the movements seen so far (a new scene).
    void Reset() { lastX_.clear(); }

private:
    void ReadGates(const game::ChibiManager& crowd, engine::Vector3 crowdPosition, BotRoadView& view) const;
    // The coin clusters with coins still ahead of the crowd.
    void ReadCoins(engine::Vector3 crowdPosition, BotRoadView& view) const;
    // Kill volumes, what can still end the run, and the super jump pad as the goal once it
    // is near, among the shown `colliders`. `front` and `back` are how far the runners
    // stand ahead of and behind the crowd object.
    void ReadObstacles(const game::GameManager& game, const std::vector<engine::BoxCollider*>& colliders,
                       engine::Vector3 crowdPosition, float front, float back, BotRoadView& view);

    std::unordered_map<engine::ObjectId, float> lastX_;  // kill volume centres at the last reading
    std::unordered_map<engine::ObjectId, float> seenX_;  // this reading's, kept from one to the next
};

}  // namespace app
