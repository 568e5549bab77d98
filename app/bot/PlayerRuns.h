#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/Autopilot.h"

namespace app {

// What one player of a many-player simulation played, as its worker left it in the report.
struct PlayerRuns {
    int player = 0;
    uint32_t seed = 0;
    std::string failure;  // why its worker failed, or "" when it played every run
    std::vector<BotRunRecord> runs;
    std::vector<int> unlocks;  // characters unlocked after each run, one per run
};

}  // namespace app
