#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "app/bot/Autopilot.h"
#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad --bot [--runs N] [--headless]`: the autopilot plays N runs from the boot scene,
// in a window (the player may close it early) or without one, and prints one line per run
// on stdout. Exit 0 when the runs were played (or the window was closed), 1 when the
// autopilot had to stop (see Autopilot::Failure; the reason goes to stderr) or there is no
// display, 2 for bad options, 3 for a content error, 4 when the runs were played but the
// save store could not keep their progress.
int RunBotMode(const AppOptions& options);

// Plays options.runs runs headless from `bootScene`, with the engine already started;
// `onRunEnded` hears each one. Returns the exit code (1 with the reason on `errors`, and in
// `stopped` when given, when the pilot had to stop; 3 for a content error). Whether the
// runs' progress was saved is the caller's to report, see ReportUnsavedProgress.
int PlayHeadlessBotRuns(const AppOptions& options, const std::string& bootScene,
                        const std::function<void(const BotRunRecord&)>& onRunEnded, std::ostream& errors,
                        std::string* stopped = nullptr);

// `code` once the runs are over: when the last save failed, so the save file lacks the
// progress the runs made, says so on `errors` and gives 4 in place of a success (a worse
// failure keeps its own code). Why the save failed goes to `unsaved` when given.
int ReportUnsavedProgress(int code, std::ostream& errors, std::string* unsaved = nullptr);

// "run 3: stage 2, won, 41 runners at the finish, 57 coins picked up, balance 80".
std::string BotRunLine(const BotRunRecord& run);

}  // namespace app
