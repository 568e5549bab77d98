#pragma once

#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad simulate --runs N --out DIR`: the autopilot plays N runs headless from a new
// save in DIR/save (or from the save in --save-dir), showing its progress on stderr, and
// writes the progression report into DIR (runs.csv, stage.svg, coins.svg, report.md).
// Exit 0 with the report written, 1 when the autopilot got stuck (the report then holds
// the runs played), 2 for an --out that cannot be created or written or a DIR/save that
// already holds a save, 3 for a content error, 4 when the runs were played but their
// progress could not be saved (the report says so too).
// With --players (ManyPlayersMode), `compare` (SimulateCompare) or `merge` (SimulateMerge)
// the mode hands over to them; with --worker it plays one player of a many-player
// simulation, telling each run on stdout ("run N") and writing unlocks.csv beside its report.
int RunSimulateMode(const AppOptions& options);

}  // namespace app
