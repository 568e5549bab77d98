#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace app {

// The progress of a many-player simulation on standard error: players and runs done and an
// estimate of the time left, from the pace of the runs so far. On a terminal the line is
// redrawn in place a few times a second; in a log a line is written at every tenth of the runs.
class SimulationProgressBar {
public:
    SimulationProgressBar(std::ostream& out, bool terminal, int players, int runs);
    ~SimulationProgressBar();

    void RunEnded();
    void PlayerEnded();
    // Redraws the line on a terminal (the time left changes even when nothing ended).
    void Tick();

    // "simulate: [#####---------------] 2/8 players, 100/400 runs, about 3 min 10 s left".
    static std::string Line(int playersDone, int players, int runsDone, int runs, double secondsLeft);

private:
    void Show(bool always);

    std::ostream& out_;
    bool terminal_;
    int players_;
    int runs_;
    int playersDone_ = 0;
    int runsDone_ = 0;
    int tenthsShown_ = 0;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace app
