#pragma once

#include <string>

#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// A small road scene: the game and interface managers, a crowd with its trigger volume and
// runner template, a road carrying whatever the test puts on it (as extra JSON objects
// under "/Road"), a died panel with a restart button and a completion panel.
class CrowdSceneFixture : public EngineTest {
protected:
    // Writes and loads the scene; `roadChildren` are JSON objects placed under /Road.
    void LoadRoad(const std::string& roadChildren = "", const std::string& crowdFields = "");
    game::ChibiManager& Crowd() { return game::ChibiManager::Instance(); }
    game::GameManager& Game() { return game::GameManager::Instance(); }
    // Starts a run with the device online, as the choice panel would.
    void StartRun();
    int RunnerCount() const;
    // Passes the crowd through the first gate of the pair at /Road/Pair (kGatePair), set as given.
    void PassGate(int number, bool multiply, bool opposite);
    // A pair of gates 30 units down the road, for LoadRoad.
    static constexpr const char* kGatePair = R"(
        {"name": "Pair", "position": [0, 0, 30], "children": [
            {"name": "Left", "tag": "Gate", "position": [-2, 0, 0],
             "components": [{"type": "Gate"}, {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.2]}]},
            {"name": "Right", "tag": "Gate", "position": [2, 0, 0],
             "components": [{"type": "Gate"}, {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.2]}]}]})";
};

}  // namespace testing_support
