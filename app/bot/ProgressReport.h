#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Autopilot.h"

namespace app {

// The progression report of a simulation: the runs as a table and pictures of how far and
// how rich the autopilot got over them. Every file is plain text (CSV, hand-written SVG,
// Markdown), so it reads in any browser or editor.
class ProgressReport {
public:
    // One line in a chart: a name for the legend, a colour ("#3A86FF") and a value per run.
    struct Series {
        std::string name;
        std::string colour;
        std::vector<double> values;
    };

    // "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds" and a
    // line per run; result is "won" or "lost", seconds of game time with one decimal.
    static std::string RunsCsv(const std::vector<BotRunRecord>& runs);
    // Reads RunsCsv's table back: runs numbered 1, 2, ... in order. Anything else (another
    // header, a short or long row, a word where a number belongs) gives nullopt and the line
    // at fault in `error`.
    static std::optional<std::vector<BotRunRecord>> ReadRunsCsv(const std::string& csv, std::string& error);
    // A line chart (SVG, 640 x 360) of the series over runs 1..n, with its title, axes,
    // ticks and a legend; a single run shows as a point, no runs as empty axes.
    static std::string LineChartSvg(const std::string& title, const std::string& valueName,
                                    const std::vector<Series>& series);
    // A measure's spread over many players: for each run, the 10th percentile, the median and
    // the 90th percentile of what the players had after it.
    struct Band {
        std::string name;
        std::string colour;
        std::vector<double> low;
        std::vector<double> median;
        std::vector<double> high;
    };
    // The same chart with the band from `low` to `high` shaded and the median drawn as a line.
    static std::string BandChartSvg(const std::string& title, const std::string& valueName, const Band& band);
    // Where the runs came from and how they ended, for the page.
    struct Context {
        std::string startedFrom = "a new save";  // or "the save in DIR"
        std::string stopped;                     // why the autopilot stopped early, or ""
        std::string unsaved{};                   // why the runs' progress was not saved, or ""
    };

    // The page that shows the report: a summary, both charts and the table's name.
    static std::string ReportMarkdown(const std::vector<BotRunRecord>& runs, const Context& context);
    // Writes runs.csv, stage.svg, coins.svg and report.md into `folder` (which must exist);
    // returns "" or what could not be written, without blocking or following a link when one
    // of them is a FIFO, a device or a symbolic link.
    static std::string Write(const std::filesystem::path& folder, const std::vector<BotRunRecord>& runs,
                             const Context& context);
};

}  // namespace app
