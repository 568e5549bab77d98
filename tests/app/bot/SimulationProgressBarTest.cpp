/*
 * Checks the text of the simulation's progress line, first as a pure function and then as the
 * lines a bar writes to a log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/bot/SimulationProgressBar.h"

TEST(SimulationProgressBar, ShowsPlayersRunsAndTheTimeLeft) {
    using app::SimulationProgressBar;
    // A negative time leaves the estimate out.
    EXPECT_EQ(SimulationProgressBar::Line(0, 8, 0, 400, -1.0),
              "simulate: [--------------------] 0/8 players, 0/400 runs");
    EXPECT_EQ(SimulationProgressBar::Line(2, 8, 100, 400, 65.4),
              "simulate: [#####---------------] 2/8 players, 100/400 runs, about 1 min 5 s left");
    EXPECT_EQ(SimulationProgressBar::Line(8, 8, 400, 400, 0.2),
              "simulate: [####################] 8/8 players, 400/400 runs, about 0 s left");
    // A third of 20 cells is 6.67, cut to 6; 7322 s is 2 h 2 min 2 s, and from an hour on the
    // seconds are dropped.
    EXPECT_EQ(SimulationProgressBar::Line(1, 3, 3, 9, 7322.0),
              "simulate: [######--------------] 1/3 players, 3/9 runs, about 2 h 2 min left");

    // In a log: a line every tenth of the runs, and the last one without an estimate.
    std::ostringstream log;
    {
        SimulationProgressBar bar(log, false, 2, 20);
        for (int run = 0; run < 20; ++run) bar.RunEnded();
        bar.PlayerEnded();
        bar.PlayerEnded();
    }
    // Read after the bar is destroyed, so output from its destructor would count too.
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << text;
    EXPECT_NE(text.find("\nsimulate: [####################] 2/2 players, 20/20 runs\n"), std::string::npos) << text;
}
