/*
 * Counts the runs and players that have ended and writes them as one status line at a limited
 * pace. RunEnded, PlayerEnded and Tick all go through Show, which decides whether a line is due,
 * estimates the time left and has Line build the text. The counters have no lock, so calls must
 * not overlap.
 */
#include "app/bot/SimulationProgressBar.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kBarWidth = 20;
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

std::string Duration(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 seconds reads "1 min 0 s" and not "60 s".
    const long whole = std::lround(std::max(0.0, seconds));
    if (whole < 60) return std::to_string(whole) + " s";
    if (whole < 3600) return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

}  // namespace

SimulationProgressBar::SimulationProgressBar(std::ostream& out, bool terminal, int players, int runs)
    : out_(out), terminal_(terminal), players_(players), runs_(std::max(1, runs)) {}

SimulationProgressBar::~SimulationProgressBar() {
    if (terminal_ && shown_) out_ << "\n" << std::flush;
}

std::string SimulationProgressBar::Line(int playersDone, int players, int runsDone, int runs, double secondsLeft) {
    // Rounds down, so the bar is full only when the last run is in: 399 of 400 fills 19 cells.
    // runsDone must not exceed runs, or the count of dashes below would go negative.
    const int filled = runs > 0 ? kBarWidth * runsDone / runs : kBarWidth;
    std::string line = "simulate: [" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(kBarWidth - filled), '-') + "] " + std::to_string(playersDone) +
                       "/" + std::to_string(players) + " players, " + std::to_string(runsDone) + "/" +
                       std::to_string(runs) + " runs";
    if (secondsLeft >= 0.0) line += ", about " + Duration(secondsLeft) + " left";
    return line;
}

void SimulationProgressBar::RunEnded() {
    runsDone_ = std::min(runs_, runsDone_ + 1);
    Show(false);
}

void SimulationProgressBar::PlayerEnded() {
    ++playersDone_;
    // The last player forces a line even inside the redraw interval, since no later call may come
    // to show the final state.
    Show(playersDone_ == players_);
}

void SimulationProgressBar::Tick() {
    if (terminal_) Show(false);
}

void SimulationProgressBar::Show(bool always) {
    const auto now = std::chrono::steady_clock::now();
    if (terminal_ && !always && now - lastDrawn_ < kRedrawEvery) return;
    const int tenths = 10 * runsDone_ / runs_;
    // In a log, 400 runs give a line when run 40 ends, then at 80 and so on.
    if (!terminal_ && !always && tenths <= tenthsShown_) return;
    tenthsShown_ = tenths;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const bool over = playersDone_ >= players_;
    // With 100 of 400 runs done in 60 seconds, 60 * 300 / 100 gives 180 seconds left. A negative
    // value makes Line drop the estimate.
    const double left = runsDone_ > 0 && !over ? elapsed * (runs_ - runsDone_) / runsDone_ : -1.0;
    // The spaces after the line wipe up to three characters left over from a longer one before it.
    out_ << (terminal_ ? "\r" : "") << Line(playersDone_, players_, runsDone_, runs_, left)
         << (terminal_ ? "   " : "\n") << std::flush;
    shown_ = true;
}

}  // namespace app
