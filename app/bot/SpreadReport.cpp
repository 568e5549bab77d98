/*
 * Condenses the runs of many players into tables, band charts and a Markdown page, and reads the
 * players and unlocks tables back. The list in Measures drives the columns of spread.csv, the
 * final values in summary.csv, the charts and their links on the page. Quantile and WinsByStage
 * supply the figures for both the tables and the page, so these agree with each other. Write
 * gathers all the texts first and then stores them one after another.
 */
#include "app/bot/SpreadReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/core/DataFile.h"

namespace app {
namespace {

std::string Number(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Parsing into 64 bits lets a value just above the int or uint32_t range be read and then refused
// by the bounds, so the callers' casts to 32 bits lose nothing.
bool ReadWhole(const std::string& text, int64_t lowest, int64_t highest, int64_t& number) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    return ec == std::errc() && ptr == end && !text.empty() && number >= lowest && number <= highest;
}

std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    // getline yields no field after a trailing comma, so "1,2," would pass for two fields; this
    // adds the empty third. An empty row gives no fields at all, and the readers' field counts
    // then refuse it.
    if (!row.empty() && row.back() == ',') fields.emplace_back();
    return fields;
}

// The rows of a table after its header, split into fields; nullopt when the header is another
// or the text ends in the middle of a line.
std::optional<std::vector<std::vector<std::string>>> Rows(const std::string& csv, const std::string& header) {
    std::istringstream in(csv);
    std::string line;
    // The header must match exactly, so a table with renamed or reordered columns is not read
    // under the wrong meaning. back() is reached only after a line was read, when the text can't
    // be empty.
    if (!std::getline(in, line) || line != header || csv.back() != '\n') return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) rows.push_back(Fields(line));
    return rows;
}

// A measure the report shows as a band: its name in files, on the page and its colour.
struct MeasureInfo {
    // Goes into the spread.csv headings, the "final ..." rows of summary.csv and the chart's file
    // name, so renaming it changes all three.
    const char* column;
    const char* title;
    const char* axis;
    const char* colour;
    // Takes a player and a run index counted from 0; the index must be below that player's
    // runs.size(), because most of the functions below use it unchecked.
    SpreadReport::Measure value;
};

// The order here is the order of the columns in spread.csv, of the final values in summary.csv and
// of the charts on the page.
const std::vector<MeasureInfo>& Measures() {
    static const std::vector<MeasureInfo> measures = {
        {"stage", "Stage over the runs", "stage", "#3A86FF",
         [](const PlayerRuns& p, size_t r) { return static_cast<double>(p.runs[r].stage); }},
        {"balance", "Coins over the runs", "coins", "#FF9F1C",
         [](const PlayerRuns& p, size_t r) { return static_cast<double>(p.runs[r].coins); }},
        {"team_size_level", "Team-size level over the runs", "level", "#8338EC",
         [](const PlayerRuns& p, size_t r) { return static_cast<double>(p.runs[r].teamSize); }},
        {"income_level", "Income level over the runs", "level", "#2EC4B6",
         [](const PlayerRuns& p, size_t r) { return static_cast<double>(p.runs[r].incomeLevel); }},
        {"unlocks", "Characters and cards unlocked over the runs", "unlocks", "#FF006E",
         [](const PlayerRuns& p, size_t r) {
             // The unlocks list may be shorter than the runs, or empty; a run without an entry
             // counts as 0.
             return r < p.unlocks.size() ? static_cast<double>(p.unlocks[r].Total()) : 0.0;
         }},
    };
    return measures;
}

// Players may have played different numbers of runs, so the longest sets how many rows and band
// points there are; with no players it is 0.
size_t LongestRuns(const std::vector<PlayerRuns>& players) {
    size_t longest = 0;
    for (const PlayerRuns& player : players) longest = std::max(longest, player.runs.size());
    return longest;
}

// Each player's value after its last run.
std::vector<double> FinalValues(const std::vector<PlayerRuns>& players, const SpreadReport::Measure& measure) {
    std::vector<double> values;
    for (const PlayerRuns& player : players) {
        // A player without runs is left out and not counted as 0, which would pull the percentiles
        // down; size() - 1 would also wrap around for it.
        if (!player.runs.empty()) values.push_back(measure(player, player.runs.size() - 1));
    }
    return values;
}

// An entry comes into being with its first run, so `runs` is at least 1 in the map WinsByStage
// returns, and the win rates divide by it without a check.
struct StageWins {
    int runs = 0;
    int won = 0;
};

// Pools the runs of all players by stage. The map lists the stages in rising order, and a stage
// nobody played has no entry.
std::map<int, StageWins> WinsByStage(const std::vector<PlayerRuns>& players) {
    std::map<int, StageWins> stages;
    for (const PlayerRuns& player : players) {
        for (const BotRunRecord& run : player.runs) {
            ++stages[run.stage].runs;
            stages[run.stage].won += run.won ? 1 : 0;
        }
    }
    return stages;
}

// A comma or line break in a failure text would split its row in players.csv and make
// ReadPlayersCsv refuse the table. The replacement is not undone on reading.
std::string Sanitised(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == ',' || c == '\n' || c == '\r'; }, ';');
    return out;
}

// Both Write and ReportMarkdown take the name from here, so the links on the page match the files.
std::string BandFileName(const MeasureInfo& measure) { return std::string(measure.column) + "_band.svg"; }

}  // namespace

// Interpolates between the two nearest sorted values: for 10, 20, 30, 40 and fraction 0.9 the
// position is 2.7, which gives 30 + 10 * 0.7 = 37. The list is taken by value because it gets
// sorted. `fraction` must lie in 0..1, or the index would leave the list; an empty list gives 0.
double SpreadReport::Quantile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(position));
    // At the last value there is no neighbour above, so it is paired with itself; a single value
    // is thus its own 10th, 50th and 90th percentile.
    const size_t above = std::min(values.size() - 1, below + 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

ProgressReport::Band SpreadReport::BandOf(const std::vector<PlayerRuns>& players, const Measure& measure,
                                          const std::string& name, const std::string& colour) {
    ProgressReport::Band band{name, colour, {}, {}, {}};
    for (size_t run = 0; run < LongestRuns(players); ++run) {
        std::vector<double> values;
        for (const PlayerRuns& player : players) {
            // Only players who got this far count: if one of 8 stopped after 30 runs, run 31 is
            // drawn from the other 7. The band can therefore jump where a player drops out.
            if (run < player.runs.size()) values.push_back(measure(player, run));
        }
        band.low.push_back(Quantile(values, 0.1));
        band.median.push_back(Quantile(values, 0.5));
        band.high.push_back(Quantile(values, 0.9));
    }
    return band;
}

std::string SpreadReport::SpreadCsv(const std::vector<PlayerRuns>& players) {
    std::string csv = "run,players";
    std::vector<ProgressReport::Band> bands;
    // Headings and bands are filled in the same pass, which keeps each value under its own heading
    // in the rows below.
    for (const MeasureInfo& measure : Measures()) {
        csv += std::string(",") + measure.column + "_p10," + measure.column + "_median," + measure.column + "_p90";
        bands.push_back(BandOf(players, measure.value, measure.column, measure.colour));
    }
    csv += "\n";
    for (size_t run = 0; run < LongestRuns(players); ++run) {
        // Tells how many players stand behind the row's percentiles. It is at least 1, as the rows
        // end with the longest player.
        const auto playing = std::count_if(players.begin(), players.end(),
                                           [run](const PlayerRuns& player) { return run < player.runs.size(); });
        csv += std::to_string(run + 1) + "," + std::to_string(playing);
        // Indexing by run holds because BandOf gives each of its three lists one entry per run up
        // to LongestRuns, the same bound as this loop.
        for (const ProgressReport::Band& band : bands) {
            csv += "," + Number(band.low[run], 2) + "," + Number(band.median[run], 2) + "," + Number(band.high[run], 2);
        }
        csv += "\n";
    }
    return csv;
}

std::string SpreadReport::WinRateCsv(const std::vector<PlayerRuns>& players) {
    std::string csv = "stage,runs,won,win_rate\n";
    for (const auto& [stage, wins] : WinsByStage(players)) {
        // The rate is a fraction here and a percentage on the page: 7 wins in 9 runs read 0.778
        // here and 77.8 % there.
        csv += std::to_string(stage) + "," + std::to_string(wins.runs) + "," + std::to_string(wins.won) + "," +
               Number(static_cast<double>(wins.won) / wins.runs, 3) + "\n";
    }
    return csv;
}

std::string SpreadReport::SummaryCsv(const SimulationPlan& plan, const std::vector<PlayerRuns>& players) {
    std::string csv = "measure,value\n";
    int runs = 0;
    int won = 0;
    double seconds = 0.0;
    for (const PlayerRuns& player : players) {
        for (const BotRunRecord& run : player.runs) {
            ++runs;
            won += run.won ? 1 : 0;
            seconds += run.seconds;
        }
    }
    // Counts the players passed in, which for a share is fewer than plan.players. The next row is
    // the planned number of runs, while "runs played" is what was really counted.
    csv += "players," + std::to_string(players.size()) + "\n";
    csv += "runs per player," + std::to_string(plan.runs) + "\n";
    csv += "runs played," + std::to_string(runs) + "\n";
    // The rate is taken over all runs together, so a player with more runs weighs more than one
    // who stopped early. Without runs this and the next figure are 0.
    csv += "win rate," + Number(runs > 0 ? static_cast<double>(won) / runs : 0.0, 3) + "\n";
    csv += "game minutes per run," + Number(runs > 0 ? seconds / runs / 60.0 : 0.0, 3) + "\n";
    for (const MeasureInfo& measure : Measures()) {
        // Each player enters with the value after its own last run, however early that was, so
        // these figures can differ from the last row of spread.csv, which covers only the players
        // still playing.
        const std::vector<double> last = FinalValues(players, measure.value);
        // The first pair is spelled out because the type of the whole list is deduced from it; the
        // bare braces after it could not supply one.
        for (const auto& [label, fraction] : {std::pair{"p10", 0.1}, {"median", 0.5}, {"p90", 0.9}}) {
            csv +=
                std::string("final ") + measure.column + " " + label + "," + Number(Quantile(last, fraction), 2) + "\n";
        }
    }
    for (const auto& [stage, wins] : WinsByStage(players)) {
        csv += "win rate stage " + std::to_string(stage) + "," + Number(static_cast<double>(wins.won) / wins.runs, 3) +
               "\n";
    }
    return csv;
}

std::string SpreadReport::PlayersCsv(const std::vector<PlayerRuns>& players) {
    std::string csv = "player,seed,runs,status\n";
    for (const PlayerRuns& player : players) {
        // The third column is the number of runs really played, which may be below the plan's. The
        // "failed: " prefix is what ReadPlayersCsv looks for.
        csv += std::to_string(player.player) + "," + std::to_string(player.seed) + "," +
               std::to_string(player.runs.size()) + "," +
               (player.failure.empty() ? std::string("finished") : "failed: " + Sanitised(player.failure)) + "\n";
    }
    return csv;
}

// The table holds only the number of runs, so the players come back with their `runs` empty and
// the counts go to runsPlayed, at the same index as the player. After a bad row runsPlayed holds
// the rows before it, so it counts only when a list is returned.
std::optional<std::vector<PlayerRuns>> SpreadReport::ReadPlayersCsv(const std::string& csv, std::string& error,
                                                                    std::vector<int>& runsPlayed) {
    const auto rows = Rows(csv, "player,seed,runs,status");
    if (!rows) {
        error = "is not a table of players";
        return std::nullopt;
    }
    std::vector<PlayerRuns> players;
    runsPlayed.clear();
    for (const std::vector<std::string>& fields : *rows) {
        int64_t player = 0;
        int64_t seed = 0;
        int64_t runs = 0;
        // The field count is tested first and guards the accesses to fields[0] to fields[3], here
        // and in the next condition.
        const bool statusOk = fields.size() == 4 && (fields[3] == "finished" || fields[3].starts_with("failed: "));
        if (!statusOk || !ReadWhole(fields[0], 0, INT32_MAX, player) || !ReadWhole(fields[1], 0, UINT32_MAX, seed) ||
            !ReadWhole(fields[2], 0, INT32_MAX, runs)) {
            error = "line " + std::to_string(players.size() + 2) + " is not a player's row";
            return std::nullopt;
        }
        PlayerRuns read;
        read.player = static_cast<int>(player);
        read.seed = static_cast<uint32_t>(seed);
        // Skips the 8 characters of "failed: " to leave the reason alone.
        if (fields[3] != "finished") read.failure = fields[3].substr(8);
        players.push_back(read);
        runsPlayed.push_back(static_cast<int>(runs));
    }
    return players;
}

std::string SpreadReport::UnlocksCsv(const std::vector<Unlocks>& unlocks) {
    std::string csv = "run,characters,cards\n";
    for (size_t run = 0; run < unlocks.size(); ++run) {
        // Files count runs from 1 and the list from 0; ReadUnlocksCsv relies on this numbering.
        csv += std::to_string(run + 1) + "," + std::to_string(unlocks[run].characters) + "," +
               std::to_string(unlocks[run].cards) + "\n";
    }
    return csv;
}

std::optional<std::vector<Unlocks>> SpreadReport::ReadUnlocksCsv(const std::string& csv, std::string& error) {
    const auto rows = Rows(csv, "run,characters,cards");
    if (!rows) {
        error = "is not a table of unlocks";
        return std::nullopt;
    }
    std::vector<Unlocks> unlocks;
    for (const std::vector<std::string>& fields : *rows) {
        int64_t run = 0;
        int64_t characters = 0;
        int64_t cards = 0;
        if (fields.size() != 3 || !ReadWhole(fields[0], 1, INT32_MAX, run) ||
            run != static_cast<int64_t>(unlocks.size()) + 1 || !ReadWhole(fields[1], 0, INT32_MAX, characters) ||
            !ReadWhole(fields[2], 0, INT32_MAX, cards)) {
            error = "line " + std::to_string(unlocks.size() + 2) + " is not the row of run " +
                    std::to_string(unlocks.size() + 1);
            return std::nullopt;
        }
        unlocks.push_back({static_cast<int>(characters), static_cast<int>(cards)});
    }
    return unlocks;
}

std::string SpreadReport::ReportMarkdown(const SimulationPlan& plan, const std::vector<PlayerRuns>& players) {
    int runs = 0;
    // Adds up the runs really played, which the page shows beside the planned number, so a player
    // that stopped early is visible there.
    for (const PlayerRuns& player : players) runs += static_cast<int>(player.runs.size());
    std::string page = "# Chibi Road: autopilot progression of " + std::to_string(players.size()) +
                       (players.size() == 1 ? " player" : " players") + "\n\n";
    page += std::to_string(players.size()) + (players.size() == 1 ? " player" : " players") + " of " +
            std::to_string(plan.players) + ", each from a new save of its own, " + std::to_string(plan.runs) +
            (plan.runs == 1 ? " run" : " runs") + " each (" + std::to_string(runs) + " played); player 0 plays seed " +
            std::to_string(plan.seed) + ", the others seeds derived from it. Content " + plan.content + ".";
    // A whole simulation is share 1 of 1 and needs no such note. Shares count from 1 and
    // remainders from 0, so share 2 of 3 is described as i mod 3 = 1.
    if (plan.shardCount > 1) {
        page += " This is share " + std::to_string(plan.shardIndex) + " of " + std::to_string(plan.shardCount) +
                ": the players i with i mod " + std::to_string(plan.shardCount) + " = " +
                std::to_string(plan.shardIndex - 1) + ".";
    }
    page += "\n";
    for (const PlayerRuns& player : players) {
        // A failed player is named here, but its runs stay in the bands and win rates; nothing in
        // the calculations filters by `failure`.
        if (player.failure.empty()) continue;
        page += "\n**Player " + std::to_string(player.player) + " (seed " + std::to_string(player.seed) +
                ") failed:** " + Sanitised(player.failure) + "; its " + std::to_string(player.runs.size()) +
                " runs played are counted.\n";
    }
    page +=
        "\nThe line is the median over the players after each run, the shaded band the 10th to 90th "
        "percentile ([spread.csv](spread.csv)).\n\n";
    for (const MeasureInfo& measure : Measures()) {
        page += std::string("![") + measure.title + "](" + BandFileName(measure) + ")\n\n";
    }
    // With one player the three percentiles coincide and the band has no width, so the player's
    // own charts are shown as well. The links are relative to the report folder, and Write does
    // not create the charts they point to.
    if (players.size() == 1) {
        const std::string folder = SimulationPlan::PlayerFolder(players[0].player).generic_string();
        page +=
            "![Stage over the runs](" + folder + "/stage.svg)\n\n![Coins over the runs](" + folder + "/coins.svg)\n\n";
    }
    page += "## Win rate per stage\n\n| stage | runs | won | win rate |\n|---:|---:|---:|---:|\n";
    for (const auto& [stage, wins] : WinsByStage(players)) {
        page += "| " + std::to_string(stage) + " | " + std::to_string(wins.runs) + " | " + std::to_string(wins.won) +
                " | " + Number(100.0 * wins.won / wins.runs, 1) + " % |\n";
    }
    page +=
        "\nFiles: [summary.csv](summary.csv) (the figures `simulate compare` reads), "
        "[win_rate.csv](win_rate.csv), [players.csv](players.csv) (each player's seed and how it ended) "
        "and every player's own report in `players/NNN/`.\n";
    return page;
}

std::string SpreadReport::Write(const std::filesystem::path& folder, const SimulationPlan& plan,
                                const std::vector<PlayerRuns>& players) {
    // All texts are built before the first file is written. The names must match the links in
    // ReportMarkdown.
    std::vector<std::pair<std::string, std::string>> files = {
        {"simulation.txt", plan.ManifestText()},    {"players.csv", PlayersCsv(players)},
        {"spread.csv", SpreadCsv(players)},         {"win_rate.csv", WinRateCsv(players)},
        {"summary.csv", SummaryCsv(plan, players)},
    };
    for (const MeasureInfo& measure : Measures()) {
        files.emplace_back(BandFileName(measure), ProgressReport::BandChartSvg(
                                                      measure.title, measure.axis,
                                                      BandOf(players, measure.value, measure.column, measure.colour)));
    }
    // Goes last, so the page is written only after the tables and band charts it links to.
    files.emplace_back("report.md", ReportMarkdown(plan, players));
    for (const auto& [name, text] : files) {
        // Stops at the first failure and leaves the files already written in place. The caller
        // tells success by the empty string.
        if (auto failure = engine::WriteDataFile(folder / name, text)) {
            return (folder / name).string() + " could not be written: " + *failure;
        }
    }
    return {};
}

}  // namespace app
