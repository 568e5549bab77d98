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
};

}  // namespace testing_support
