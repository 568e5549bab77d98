#pragma once

#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad simulate merge OUT DIR...`: joins the shares of one simulation (each played with
// --shard K/N into a folder of its own) into one report in OUT, the same report a simulation
// of all the players at once writes. Every share must be a sound report of the same seed,
// players, runs and content; together they must hold each player exactly once. Each player's
// report files are copied into OUT/players/NNN (not its save). Exit 0; 1 when the joined
// report holds a player whose worker failed (named on stderr); 2 with the reason for a share
// that is damaged, of another simulation, overlapping another or missing, or an OUT that
// cannot be used or already holds files.
int RunSimulateMerge(const AppOptions& options);

}  // namespace app
