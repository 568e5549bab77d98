#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/Autopilot.h"

namespace app {

// What a player has unlocked after a run.
struct Unlocks {
    int characters = 0;  // characters whose bar filled, the first one included
    int cards = 0;       // cards of the collection won

    int Total() const { return characters + cards; }
    bool operator==(const Unlocks&) const = default;
};

// What one player of a many-player simulation played, as its worker left it in the report.
struct PlayerRuns {
    int player = 0;
    uint32_t seed = 0;
    std::string failure;  // why its worker failed, or "" when it played every run
    std::vector<BotRunRecord> runs;
    std::vector<Unlocks> unlocks;  // what it had unlocked after each run, one per run
};

}  // namespace app
