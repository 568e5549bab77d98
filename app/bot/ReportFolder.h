#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/PlayerRuns.h"
#include "app/bot/SimulationPlan.h"

namespace app {

// A many-player report folder as written by SpreadReport, read back for `simulate compare`
// and `simulate merge`. Report folders are user input: every file is read only when it is a
// regular file of a sane size (never through a link, never blocking on a FIFO), every table is
// checked line by line, and every error names the file at fault.
class ReportFolder {
public:
    SimulationPlan plan;
    std::vector<PlayerRuns> players;  // in player order; runs and unlocks read when asked for

    // Reads simulation.txt and players.csv and, with `withRuns`, each player's runs.csv and
    // unlocks.csv, checking that the players are those of the manifest's share with their
    // seeds, and that each has the runs players.csv says. Nullopt and the reason otherwise.
    static std::optional<ReportFolder> Read(const std::filesystem::path& folder, bool withRuns, std::string& error);
    // summary.csv's figures, in order; nullopt and the reason when it is missing or damaged.
    static std::optional<std::vector<std::pair<std::string, double>>> ReadSummary(const std::filesystem::path& folder,
                                                                                  std::string& error);
    // A player's runs and unlocks from its folder (players/NNN inside `folder`); `expectedRuns`
    // of them, or -1 for as many as runs.csv holds. A player whose worker died before writing
    // anything has neither file and no runs.
    static std::optional<PlayerRuns> ReadPlayer(const std::filesystem::path& folder, PlayerRuns player,
                                                int expectedRuns, std::string& error);

    // Makes `folder` ready for a new report: created when missing, refused when it holds
    // anything (an earlier report or other files) or cannot be written. "" or the reason.
    static std::string PrepareNew(const std::filesystem::path& folder);
    // Creates `folder`/players/NNN afresh (never through a link planted there). "" or the reason.
    static std::string MakePlayerFolder(const std::filesystem::path& folder, int player);
    // The files of a player's own report, as its worker writes them.
    static const std::vector<std::string>& PlayerFiles();
};

}  // namespace app
