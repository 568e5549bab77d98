#pragma once

#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad simulate --players P --runs N --out DIR [--jobs J] [--shard K/N] [--seed S]`:
// the players of the share (all of them without --shard) each play N runs from a new save of
// their own, DIR/players/NNN/save, in a worker process each (`simulate --worker`), J of them at
// once (default: every core this process may use). Each player's own report goes into
// DIR/players/NNN, and the spread across the players into DIR (SpreadReport). Without --seed
// a seed is drawn and written into the report. Exit 0 with every player done; 1 when a worker
// failed (named on stderr; the report holds what was finished); 2 for an --out that cannot be
// used or already holds files; 3 when the content cannot be used (no further worker is
// started); 130 when SIGINT or SIGTERM stopped the workers (the report holds what was done).
int RunManyPlayersMode(const AppOptions& options);

}  // namespace app
