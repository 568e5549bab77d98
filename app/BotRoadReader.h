#pragma once

#include <unordered_map>

#include "app/BotSteering.h"
#include "engine/scene/ObjectId.h"

namespace game {
class ChibiManager;
class GameManager;
}  // namespace game

namespace app {

// The autopilot's eyes on the road: reads the crowd, the gates not yet passed, the kill
// volumes and, past the finish line, the super jump pad from the loaded scene into a
// BotRoadView. It only reads; nothing in the scene is moved. Kill volumes that move are
// widened by where they will be when the crowd reaches them, judged from how far they
// moved since the last reading.
class BotRoadReader {
public:
    // The road as it stands now. `crowd` and `game` are the running scene's managers.
    BotRoadView Read(const game::ChibiManager& crowd, const game::GameManager& game);
    // Forgets the movements seen so far (a new scene).
    void Reset() { lastX_.clear(); }

private:
    std::unordered_map<engine::ObjectId, float> lastX_;  // kill volume centres at the last reading
    std::unordered_map<engine::ObjectId, float> seenX_;
};

}  // namespace app
