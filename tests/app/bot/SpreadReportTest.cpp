/*
 * Checks the statistics over many players' runs, the tables that carry them, the page that
 * presents them and the comparison of two reports. Player builds runs from a list of stages, so
 * the expected numbers can be worked out by hand. Quantiles are the base: bands, the spread table
 * and the summary take the 10 %, 50 % and 90 % points of the players' values. Players may have
 * different numbers of runs, so a run's figures count just those who reached it.
 */
#include <gtest/gtest.h>

#include "app/bot/SimulateCompare.h"
#include "app/bot/SpreadReport.h"

using app::BotRunRecord;
using app::PlayerRuns;
using app::SpreadReport;

namespace {

// A player whose runs reach the given stages, winning the even ones, with a balance of ten
// coins a stage, one character and a card won every two runs.
PlayerRuns Player(int index, const std::vector<int>& stages) {
    PlayerRuns player;
    player.player = index;
    for (size_t i = 0; i < stages.size(); ++i) {
        BotRunRecord run;
        run.run = static_cast<int>(i) + 1;
        run.stage = stages[i];
        run.won = stages[i] % 2 == 0;
        // This field feeds the balance columns: the spread table expects 10.00 for stage 1.
        run.coins = 10 * stages[i];
        run.teamSize = 1;
        run.incomeLevel = 1;
        run.seconds = 30.0f;
        player.runs.push_back(run);
        // Whole division gives 0, 0, 1 cards for the first three runs, so with the one character a
        // player has 2 unlocks at run 3.
        player.unlocks.push_back({1, static_cast<int>(i) / 2});
    }
    return player;
}

}  // namespace

TEST(SpreadReport, QuantilesInterpolateBetweenTheNearestValues) {
    struct Case {
        std::vector<double> values;
        double fraction;
        double expected;
    };
    // The place in the sorted values is fraction * (count - 1): for four values at 0.5 it is 1.5,
    // halfway between 2 and 3. No values give 0, a single value answers every fraction, and the
    // input need not be sorted.
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{7}, 0.1, 7.0},
        {{7}, 0.9, 7.0},
        {{3, 1, 2}, 0.5, 2.0},
        {{1, 2, 3, 4}, 0.5, 2.5},
        {{0, 10}, 0.1, 1.0},
        {{0, 10}, 0.9, 9.0},
        {{5, 1, 4, 2, 3}, 0.0, 1.0},
        {{5, 1, 4, 2, 3}, 1.0, 5.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SpreadReport::Quantile(c.values, c.fraction), c.expected);
}

TEST(SpreadReport, BandsAndWinRatesCountThePlayersOfEachRun) {
    // The third player stopped after one run: runs 2 and 3 have two players.
    const std::vector<PlayerRuns> players = {Player(0, {1, 2, 2}), Player(1, {1, 1, 3}), Player(2, {2})};
    // The measure is called with a run's index and reads that run directly, so it must not be
    // asked about a run the player never reached.
    const auto band = SpreadReport::BandOf(
        players, [](const PlayerRuns& p, size_t r) { return static_cast<double>(p.runs[r].stage); }, "stage", "#000");
    // Run 2 has stages 2 and 1, so its median is 1.5 and its low 1 + 0.1 = 1.1.
    EXPECT_EQ(band.median, (std::vector<double>{1.0, 1.5, 2.5}));
    EXPECT_EQ(band.low, (std::vector<double>{1.0, 1.1, 2.1}));
    // Stages 1, 1, 2 at 0.9 give place 1.8, which lies 0.8 of the way from 1 to 2.
    EXPECT_EQ(band.high[0], 1.8);

    // Grouped by stage over all players and runs: stage 1 was played three times and stage 2 three
    // times, though no player did both alike.
    EXPECT_EQ(SpreadReport::WinRateCsv(players), "stage,runs,won,win_rate\n1,3,0,0.000\n2,3,3,1.000\n3,1,0,0.000\n");
    const std::string spread = SpreadReport::SpreadCsv(players);
    EXPECT_EQ(spread.substr(0, spread.find('\n')),
              "run,players,stage_p10,stage_median,stage_p90,balance_p10,balance_median,balance_p90,"
              "team_size_level_p10,team_size_level_median,team_size_level_p90,income_level_p10,income_level_median,"
              "income_level_p90,unlocks_p10,unlocks_median,unlocks_p90");
    EXPECT_NE(spread.find("\n1,3,1.00,1.00,1.80,10.00,10.00,18.00,"), std::string::npos) << spread;
    // Two players at stages 2 and 3 give 2.10, 2.50, 2.90, and ten times that for the balance.
    EXPECT_NE(spread.find("\n3,2,2.10,2.50,2.90,21.00,25.00,29.00,1.00,1.00,1.00,1.00,1.00,1.00,2.00,2.00,2.00\n"),
              std::string::npos)
        << spread;

    app::SimulationPlan plan;
    plan.players = 3;
    plan.runs = 3;
    // The final values use each player's own last run: stages 2, 3, 2 have the median 2.00, while
    // run 3 alone would give 2.50. The win rate is 3 of the 7 runs played, not of the 9 planned.
    const std::string summary = SpreadReport::SummaryCsv(plan, players);
    for (const char* line : {"\nplayers,3\n", "\nruns played,7\n", "\nwin rate,0.429\n", "\nfinal stage median,2.00\n",
                             "\nfinal unlocks p90,2.00\n", "\nwin rate stage 3,0.000\n"}) {
        EXPECT_NE(summary.find(line), std::string::npos) << line << " in\n" << summary;
    }
}

TEST(SpreadReport, ThePlayersAndUnlocksTablesReadBackAndDamagedOnesAreRefused) {
    std::vector<PlayerRuns> players = {Player(0, {1, 2}), Player(4, {1})};
    players[0].seed = 3;
    players[1].seed = 77;
    // The comma matters: the table writes it as a semicolon to keep its four columns, and the
    // reason reads back with the semicolon.
    players[1].failure = "exit 1: the autopilot stopped, stuck";
    const std::string table = SpreadReport::PlayersCsv(players);
    EXPECT_EQ(table, "player,seed,runs,status\n0,3,2,finished\n4,77,1,failed: exit 1: the autopilot stopped; stuck\n");
    std::string error;
    // The table holds only how many runs a player has, so the counts come back apart from the
    // players.
    std::vector<int> runs;
    const auto read = SpreadReport::ReadPlayersCsv(table, error, runs);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].player, 4);
    EXPECT_EQ((*read)[1].seed, 77u);
    EXPECT_EQ((*read)[1].failure, "exit 1: the autopilot stopped; stuck");
    EXPECT_EQ(runs, (std::vector<int>{2, 1}));
    // In order: a short header, an unknown status, a negative run count, a missing status, a seed
    // past 32 bits and a last line without its newline.
    for (const char* damaged :
         {"player,seed\n", "player,seed,runs,status\n0,3,2,done\n", "player,seed,runs,status\n0,3,-2,finished\n",
          "player,seed,runs,status\n0,3,2\n", "player,seed,runs,status\n0,4294967296,2,finished\n",
          "player,seed,runs,status\n0,3,2,finished"}) {
        EXPECT_FALSE(SpreadReport::ReadPlayersCsv(damaged, error, runs)) << damaged;
    }

    const std::vector<app::Unlocks> unlocks = {{1, 0}, {1, 2}, {2, 2}};
    // The run number is the entry's place in the list plus one; the entries do not hold it. That
    // is why a table starting at run 2 is refused below.
    EXPECT_EQ(SpreadReport::UnlocksCsv(unlocks), "run,characters,cards\n1,1,0\n2,1,2\n3,2,2\n");
    EXPECT_EQ(SpreadReport::ReadUnlocksCsv(SpreadReport::UnlocksCsv(unlocks), error), unlocks);
    for (const char* damaged :
         {"run,characters,cards\n2,1,0\n", "run,characters,cards\n1,x,0\n", "run,characters,cards\n1,1\n",
          "run,characters,cards\n1,1,0,0\n", "run,characters\n1,1\n", "run,characters,cards\n1,1,0"}) {
        EXPECT_FALSE(SpreadReport::ReadUnlocksCsv(damaged, error)) << damaged;
    }
}

TEST(SpreadReport, ThePageShowsABandPerMeasureTheWinRatesAndTheFailures) {
    app::SimulationPlan plan;
    plan.seed = 9;
    plan.players = 2;
    plan.runs = 2;
    std::vector<PlayerRuns> players = {Player(0, {1, 2}), Player(1, {1})};
    // The failed player's one run still counts in the page's figures, and its seed was never set,
    // so the page shows 0 for it.
    players[1].failure = "killed by signal 11 (Segmentation fault)";
    const std::string page = SpreadReport::ReportMarkdown(plan, players);
    for (const char* expected : {"2 players of 2", "player 0 plays seed 9", "](stage_band.svg)", "](balance_band.svg)",
                                 "](team_size_level_band.svg)", "](income_level_band.svg)", "](unlocks_band.svg)",
                                 "| 2 | 1 | 1 | 100.0 % |", "**Player 1 (seed 0) failed:** killed by signal 11"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected << " in\n" << page;
    }
    EXPECT_EQ(page.find("players/000/stage.svg"), std::string::npos) << "today's pictures for one player only";
    // With a single player there is no spread to see, so the page links that player's own chart.
    EXPECT_NE(SpreadReport::ReportMarkdown(plan, {players[0]}).find("](players/000/stage.svg)"), std::string::npos);
}

TEST(SimulateCompare, ATableOfBothReportsWithTheirDifference) {
    // Rows follow A's order, then those found in B alone. A measure missing on one side shows a
    // dash there and has no difference. Win rates get three decimals and a signed difference,
    // 0.625 - 0.5 = +0.125.
    EXPECT_EQ(app::CompareTable("a", {{"players", 3}, {"win rate", 0.5}, {"final stage median", 4}}, "b",
                                {{"players", 3}, {"win rate", 0.625}, {"win rate stage 9", 0.25}}),
              "| measure | A: a | B: b | B - A |\n|---|---:|---:|---:|\n"
              "| players | 3 | 3 | 0 |\n"
              "| win rate | 0.500 | 0.625 | +0.125 |\n"
              "| final stage median | 4 | - | - |\n"
              "| win rate stage 9 | - | 0.250 | - |\n");
}
