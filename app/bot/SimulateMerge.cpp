/*
 * Joins the shares of one simulation into a single report. The work runs in stages: ReadShares
 * loads the shares, CheckCover maps each player to the share that holds it, the output folder is
 * prepared, the players' files are copied, and SpreadReport writes the joint report. A text in
 * `problem` makes the later stages stand still and becomes the error message. Since the shares are
 * checked before the output folder is touched, a bad share leaves that folder as it was.
 */
#include "app/bot/SimulateMerge.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "app/bot/ReportFolder.h"
#include "app/bot/SpreadReport.h"
#include "app/startup/ExitCode.h"
#include "engine/core/DataFile.h"

namespace app {
namespace {

constexpr size_t kMaxPlayerFileBytes = size_t{16} * 1024 * 1024;

// A loaded report together with its folder, which is needed later for messages and as the source
// of the copies.
struct Share {
    std::filesystem::path folder;
    ReportFolder report;
};

// Reads every share and checks that they are of one simulation; "" or the reason.
std::string ReadShares(const std::vector<std::filesystem::path>& folders, std::vector<Share>& shares) {
    for (const std::filesystem::path& folder : folders) {
        std::string error;
        std::optional<ReportFolder> report = ReportFolder::Read(folder, true, error);
        if (!report) return error;
        // The first share sets the standard and each later one is held against it, so the message
        // can name both folders.
        if (!shares.empty() && !report->plan.SameSimulationAs(shares.front().report.plan)) {
            return folder.string() + " is a share of another simulation than " + shares.front().folder.string() +
                   " (seed, players, runs or content differ)";
        }
        shares.push_back({folder, *report});
    }
    return {};
}

// Which share holds each player; "" or the player held twice or by none.
std::string CheckCover(const std::vector<Share>& shares, std::map<int, const Share*>& holder) {
    // `holder` keeps pointers into `shares`, so the vector must not grow or move its elements
    // while the map is in use.
    for (const Share& share : shares) {
        for (const PlayerRuns& player : share.report.players) {
            // emplace leaves an existing entry alone, so on a clash `place` still points to the
            // earlier share. Giving the same folder twice also ends here if it holds a player.
            const auto [place, added] = holder.emplace(player.player, &share);
            if (!added) {
                return "player " + std::to_string(player.player) + " is in both " + place->second->folder.string() +
                       " and " + share.folder.string() + ": the shares overlap";
            }
        }
    }
    // Players are numbered from 0: with 5 planned and 0, 1, 3 and 4 held, player 2 is reported.
    // front() needs at least one share.
    for (int player = 0; player < shares.front().report.plan.players; ++player) {
        if (holder.find(player) == holder.end()) {
            return "no share holds player " + std::to_string(player) + " of " +
                   std::to_string(shares.front().report.plan.players) + ": a share is missing";
        }
    }
    return {};
}

std::string CopyPlayerFiles(const std::filesystem::path& from, const std::filesystem::path& out, int player) {
    if (std::string problem = ReportFolder::MakePlayerFolder(out, player); !problem.empty()) return problem;
    const std::filesystem::path own = SimulationPlan::PlayerFolder(player);
    for (const std::string& name : ReportFolder::PlayerFiles()) {
        const engine::DataFileRead read = engine::ReadDataFile(from / own / name, {kMaxPlayerFileBytes, false});
        // A missing file is skipped, since a worker that died early leaves none. Shares with just
        // one of the two tables were already refused by ReadPlayer.
        if (read.status == engine::DataFileRead::Status::Missing) continue;
        if (read.status != engine::DataFileRead::Status::Read) return read.error;
        // WriteDataFile gives back a reason on failure and an empty optional on success, so
        // entering this branch means the copy failed.
        if (auto failure = engine::WriteDataFile(out / own / name, read.contents)) {
            return (out / own / name).string() + " could not be written: " + *failure;
        }
    }
    return {};
}

}  // namespace

int RunSimulateMerge(const AppOptions& options) {
    const std::filesystem::path& out = options.reportFolders.front();
    // The first folder is the output and the rest are the shares, in the order given.
    const std::vector<std::filesystem::path> folders(options.reportFolders.begin() + 1, options.reportFolders.end());
    std::vector<Share> shares;
    std::map<int, const Share*> holder;
    std::string problem = ReadShares(folders, shares);
    if (problem.empty()) problem = CheckCover(shares, holder);
    if (problem.empty()) {
        if (const std::string outProblem = ReportFolder::PrepareNew(out); !outProblem.empty()) {
            problem = out.string() + " " + outProblem;
        }
    }
    std::vector<PlayerRuns> players;
    // The map is sorted by player number, so `players` ends up in player order however the shares
    // were given. After a failed check or copy the loop stops at its next turn.
    for (const auto& [player, share] : holder) {
        if (!problem.empty()) break;
        problem = CopyPlayerFiles(share->folder, out, player);
        // This search always finds its player, because `holder` was filled from this same list;
        // that is why the result is used without a check.
        const auto found = std::find_if(share->report.players.begin(), share->report.players.end(),
                                        [player = player](const PlayerRuns& p) { return p.player == player; });
        players.push_back(*found);
    }
    if (problem.empty()) {
        // The shares differ in their shard numbers, so the joint plan is set to 1/1, which makes
        // the whole simulation one share. The other values can come from the first share, as the
        // rest were matched against it.
        SimulationPlan plan = shares.front().report.plan;
        plan.shardIndex = 1;
        plan.shardCount = 1;
        problem = SpreadReport::Write(out, plan, players);
    }
    if (!problem.empty()) {
        std::cerr << "chibiroad: error: " << problem << "\n";
        return ExitCode::kBadInput;
    }
    // A failed worker does not stop the merge: the report is already written, and the failure is
    // named and changes the exit code. The closing line on stdout is printed either way.
    int code = ExitCode::kSuccess;
    for (const PlayerRuns& player : players) {
        if (player.failure.empty()) continue;
        std::cerr << "chibiroad: error: player " << player.player << " (seed " << player.seed
                  << ") failed: " << player.failure << "\n";
        code = ExitCode::kFailed;
    }
    std::cout << "simulate: " << players.size() << " players from " << shares.size()
              << (shares.size() == 1 ? " share" : " shares") << ", report in " << (out / "report.md").string() << "\n";
    return code;
}

}  // namespace app
