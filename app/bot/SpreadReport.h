#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/PlayerRuns.h"
#include "app/bot/ProgressReport.h"
#include "app/bot/SimulationPlan.h"

namespace app {

// The report of many players: how far, how rich and how strong they got over the runs, as the
// median and the 10-90 % band across the players at each run, and how often each stage was
// won. Built from the players' own reports (players/NNN/runs.csv and unlocks.csv) alone, so a
// simulation played in shares and joined gives the same report as one played at once.
class SpreadReport {
public:
    // One measure of a run, for the bands.
    using Measure = std::function<double(const PlayerRuns& player, size_t run)>;

    // The `fraction` quantile (0..1) of `values`, interpolated between the nearest two; 0 for none.
    static double Quantile(std::vector<double> values, double fraction);
    // For each run 1..longest, the 10th percentile, median and 90th percentile of `measure`
    // over the players who played that run.
    static ProgressReport::Band BandOf(const std::vector<PlayerRuns>& players, const Measure& measure,
                                       const std::string& name, const std::string& colour);

    // "run,players,stage_p10,stage_median,stage_p90,balance_...,team_size_level_...,
    // income_level_...,unlocks_..." with a line per run.
    static std::string SpreadCsv(const std::vector<PlayerRuns>& players);
    // "stage,runs,won,win_rate" with a line per stage played.
    static std::string WinRateCsv(const std::vector<PlayerRuns>& players);
    // "measure,value": the figures two simulations are compared by (see SimulateCompare).
    static std::string SummaryCsv(const SimulationPlan& plan, const std::vector<PlayerRuns>& players);
    // "player,seed,runs,status": status "finished" or "failed: why".
    static std::string PlayersCsv(const std::vector<PlayerRuns>& players);
    // Reads PlayersCsv's table back (runs and unlocks are left empty, their count checked
    // later against the player's own files); nullopt and the reason in `error` otherwise.
    static std::optional<std::vector<PlayerRuns>> ReadPlayersCsv(const std::string& csv, std::string& error,
                                                                 std::vector<int>& runsPlayed);
    // unlocks.csv of one player: "run,characters,cards" and a line per run; and back.
    static std::string UnlocksCsv(const std::vector<Unlocks>& unlocks);
    static std::optional<std::vector<Unlocks>> ReadUnlocksCsv(const std::string& csv, std::string& error);

    static std::string ReportMarkdown(const SimulationPlan& plan, const std::vector<PlayerRuns>& players);
    // Writes simulation.txt, players.csv, spread.csv, win_rate.csv, summary.csv, a band
    // picture per measure and report.md into `folder`; "" or what could not be written (a
    // FIFO, device or link in a file's place is refused, not written through).
    static std::string Write(const std::filesystem::path& folder, const SimulationPlan& plan,
                             const std::vector<PlayerRuns>& players);
};

}  // namespace app
