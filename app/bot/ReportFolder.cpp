/*
 * Reads the report folder of a many-player simulation back into memory and prepares folders for a
 * new one. Read goes from simulation.txt to players.csv, holds the rows against the manifest's
 * share and, on request, calls ReadPlayer for the runs and unlocks. ReadSummary stands apart and
 * parses summary.csv alone. The readers stop at the first fault with nullopt and a message in
 * `error`. For a new report, PrepareNew comes first, since MakePlayerFolder creates folders inside
 * the one it accepted.
 */
#include "app/bot/ReportFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "app/bot/ProgressReport.h"
#include "app/bot/SpreadReport.h"
#include "app/startup/AppStartup.h"
#include "engine/core/DataFile.h"
#include "engine/core/FloatText.h"

namespace app {
namespace {

constexpr size_t kMaxTableBytes = size_t{16} * 1024 * 1024;

// The file's text, or nullopt with the reason (naming the file) in `error`; a missing file is
// an error unless `missing` is given, which then says so.
std::optional<std::string> ReadReportFile(const std::filesystem::path& file, std::string& error,
                                          bool* missing = nullptr) {
    const engine::DataFileRead read = engine::ReadDataFile(file, {kMaxTableBytes, false});
    if (read.status == engine::DataFileRead::Status::Read) return read.contents;
    if (read.status == engine::DataFileRead::Status::Missing && missing != nullptr) {
        *missing = true;
        // The empty text stands for "no file" here, so a caller that passes `missing` must look at
        // the flag before it parses the text.
        return std::string();
    }
    error = read.status == engine::DataFileRead::Status::Missing ? file.string() + " is missing" : read.error;
    return std::nullopt;
}

// A folder of the report itself, not a link to one elsewhere.
bool IsRealFolder(const std::filesystem::path& folder) {
    // symlink_status looks at a link itself and not at its target, so a link to a folder gives
    // false, as does a path that does not exist.
    std::error_code error;
    return std::filesystem::symlink_status(folder, error).type() == std::filesystem::file_type::directory;
}

}  // namespace

const std::vector<std::string>& ReportFolder::PlayerFiles() {
    static const std::vector<std::string> files = {"runs.csv", "unlocks.csv", "stage.svg", "coins.svg", "report.md"};
    return files;
}

// `player` comes in with what players.csv says of it and goes out with runs and unlocks filled in;
// its other fields pass through unchanged.
std::optional<PlayerRuns> ReportFolder::ReadPlayer(const std::filesystem::path& folder, PlayerRuns player,
                                                   int expectedRuns, std::string& error) {
    const std::filesystem::path own = folder / SimulationPlan::PlayerFolder(player.player);
    if (!IsRealFolder(own)) {
        error = own.string() + " is not a folder";
        return std::nullopt;
    }
    // Both tables are read before absence is judged, because two missing files can be valid while
    // one alone is not.
    bool runsMissing = false;
    bool unlocksMissing = false;
    const auto runsText = ReadReportFile(own / "runs.csv", error, &runsMissing);
    if (!runsText) return std::nullopt;
    const auto unlocksText = ReadReportFile(own / "unlocks.csv", error, &unlocksMissing);
    if (!unlocksText) return std::nullopt;
    if (runsMissing && unlocksMissing && expectedRuns <= 0) return player;  // a worker that died at once
    if (runsMissing || unlocksMissing) {
        error = (own / (runsMissing ? "runs.csv" : "unlocks.csv")).string() + " is missing";
        return std::nullopt;
    }
    // The table parsers know no path, so their reason lands in `why` and the file's name is put in
    // front of it.
    std::string why;
    const auto runs = ProgressReport::ReadRunsCsv(*runsText, why);
    if (!runs) {
        error = (own / "runs.csv").string() + " " + why;
        return std::nullopt;
    }
    const auto unlocks = SpreadReport::ReadUnlocksCsv(*unlocksText, why);
    if (!unlocks) {
        error = (own / "unlocks.csv").string() + " " + why;
        return std::nullopt;
    }
    // Run i and unlock row i belong together, so the two tables must be equally long. A negative
    // expectedRuns skips the comparison with players.csv: with 50 expected, 49 rows in both tables
    // are refused, with -1 they pass.
    if (unlocks->size() != runs->size() || (expectedRuns >= 0 && static_cast<int>(runs->size()) != expectedRuns)) {
        error = own.string() + " holds " + std::to_string(runs->size()) + " runs and " +
                std::to_string(unlocks->size()) + " rows of unlocks" +
                (expectedRuns >= 0 ? ", but players.csv says " + std::to_string(expectedRuns) + " runs" : "");
        return std::nullopt;
    }
    player.runs = *runs;
    player.unlocks = *unlocks;
    return player;
}

std::optional<ReportFolder> ReportFolder::Read(const std::filesystem::path& folder, bool withRuns, std::string& error) {
    const auto manifest = ReadReportFile(folder / "simulation.txt", error);
    if (!manifest) {
        // The right-hand side is built before the assignment, so the reason from ReadReportFile is
        // kept at the end of the longer message.
        error = folder.string() + " is not a report of a many-player simulation: " + error;
        return std::nullopt;
    }
    std::string why;
    ReportFolder report;
    const auto plan = SimulationPlan::FromManifest(*manifest, why);
    if (!plan) {
        error = (folder / "simulation.txt").string() + " " + why;
        return std::nullopt;
    }
    // The plan has to be in place before players.csv is judged, as the share, the seeds and the
    // run count below all come from it.
    report.plan = *plan;
    const auto table = ReadReportFile(folder / "players.csv", error);
    if (!table) return std::nullopt;
    // Runs parallel to the players: entry i is the run count of row i, used for the plan check and
    // then as ReadPlayer's expectedRuns.
    std::vector<int> runsPlayed;
    const auto players = SpreadReport::ReadPlayersCsv(*table, why, runsPlayed);
    if (!players) {
        error = (folder / "players.csv").string() + " " + why;
        return std::nullopt;
    }
    const std::vector<int> expected = report.plan.SharePlayers();
    // Going up to the longer list catches missing rows as well as extra ones. With 3 players
    // expected and 2 rows, i = 2 makes `listed` false and the message names row 4.
    for (size_t i = 0; i < std::max(expected.size(), players->size()); ++i) {
        const bool listed = i < players->size() && i < expected.size() && (*players)[i].player == expected[i] &&
                            (*players)[i].seed == SimulationPlan::PlayerSeed(report.plan.seed, expected[i]);
        // `listed` comes first so that neither list is indexed past its end. A player with a
        // failure may have stopped early, others must have played the whole plan: of 100 runs, 37
        // pass with a failure text and are refused without one, and 101 are always refused.
        const bool runsAgree = listed && runsPlayed[i] <= report.plan.runs &&
                               (!(*players)[i].failure.empty() || runsPlayed[i] == report.plan.runs);
        if (!runsAgree) {
            // Rows are counted as in a text editor: the header is row 1, so player index 0 is row
            // 2.
            error = (folder / "players.csv").string() + " does not list the players of share " +
                    std::to_string(report.plan.shardIndex) + "/" + std::to_string(report.plan.shardCount) +
                    " with their seeds and runs (row " + std::to_string(i + 2) + ")";
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < players->size(); ++i) {
        if (!withRuns) {
            report.players.push_back((*players)[i]);
            continue;
        }
        // One damaged player folder fails the whole read, so a caller never gets a report with
        // some players left out.
        const auto player = ReadPlayer(folder, (*players)[i], runsPlayed[i], error);
        if (!player) return std::nullopt;
        report.players.push_back(*player);
    }
    return report;
}

std::optional<std::vector<std::pair<std::string, double>>> ReportFolder::ReadSummary(
    const std::filesystem::path& folder, std::string& error) {
    const auto text = ReadReportFile(folder / "summary.csv", error);
    if (!text) {
        error = folder.string() + " is not a report of a many-player simulation: " + error;
        return std::nullopt;
    }
    std::istringstream in(*text);
    std::string line;
    std::vector<std::pair<std::string, double>> figures;
    // getline fails on an empty text, so back() is not reached without a character to look at.
    // Asking for a final newline refuses a table cut off in the middle of a line.
    bool header = std::getline(in, line) && line == "measure,value" && text->back() == '\n';
    for (int number = 2; header && std::getline(in, line); ++number) {
        // The last comma splits the line, so a measure's name may hold commas itself: "a,b,3"
        // gives "a,b" and 3.
        const size_t comma = line.rfind(',');
        double value = 0.0;
        const char* end = line.data() + line.size();
        const bool parsed = comma != std::string::npos && engine::ReadFloatText(line.data() + comma + 1, end, value);
        // Refuses an empty name (",3"), an empty value ("a,") and a line without a comma, which
        // includes a blank one.
        if (comma == 0 || !parsed || comma + 1 == line.size()) {
            error = (folder / "summary.csv").string() + " line " + std::to_string(number) + " is not \"measure,value\"";
            return std::nullopt;
        }
        figures.emplace_back(line.substr(0, comma), value);
    }
    if (!header) {
        error = (folder / "summary.csv").string() + " is not a table of figures";
        return std::nullopt;
    }
    return figures;
}

std::string ReportFolder::PrepareNew(const std::filesystem::path& folder) {
    if (std::string problem = SaveFolderProblem(folder); !problem.empty()) return problem;
    std::error_code error;
    // An error while looking into the folder counts as not empty, so a folder whose contents are
    // unknown is refused too.
    if (!std::filesystem::is_empty(folder, error) || error) {
        return std::filesystem::exists(folder / "simulation.txt", error)
                   ? "already holds a report; give a new or empty folder"
                   : "already holds other files; give a new or empty folder";
    }
    return {};
}

std::string ReportFolder::MakePlayerFolder(const std::filesystem::path& folder, int player) {
    // An existing "players" is fine, because this is called once per player and later calls find
    // the folder the first one made. EEXIST also comes back for a file or a link of that name,
    // which the next check turns away.
    if (::mkdir((folder / "players").c_str(), 0755) != 0 && errno != EEXIST) {
        return (folder / "players").string() + " cannot be created: " + std::strerror(errno);
    }
    if (!IsRealFolder(folder / "players")) return (folder / "players").string() + " is not a folder";
    const std::filesystem::path own = folder / SimulationPlan::PlayerFolder(player);
    // Here EEXIST is an error: the player's folder must be new. mkdir does not follow a link in
    // the last part of the path, so nothing is created elsewhere.
    if (::mkdir(own.c_str(), 0755) != 0) return own.string() + " cannot be created: " + std::strerror(errno);
    return {};
}

}  // namespace app
