#include "app/bot/ProgressReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/DataFile.h"

namespace app {
namespace {

// The chart's canvas and the plot area inside it, in SVG user units.
constexpr double kWidth = 640.0;
constexpr double kHeight = 360.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kTop = 48.0;
constexpr double kBottom = 48.0;

std::string Number(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Escapes the characters SVG text cannot hold as they are.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A step between ticks that gives about five of them over [0, top]: 1, 2 or 5 times a
// power of ten.
double TickStep(double top) {
    const double rough = std::max(top, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return std::max(1.0, factor * power);
    }
    return std::max(1.0, 10.0 * power);
}

std::string Axes(size_t runs, double top, double xStep, double yStep, const std::string& valueName) {
    std::ostringstream svg;
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\"" << plotHeight
        << "\" fill=\"#F7F9FC\" stroke=\"#C9D1DC\"/>\n";
    for (double value = 0.0; value <= top + 1e-9; value += yStep) {
        const double y = kTop + plotHeight * (1.0 - value / top);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << Number(y, 1) << "\" x2=\"" << kWidth - kRight << "\" y2=\""
            << Number(y, 1) << "\" stroke=\"#E1E6ED\"/>\n";
        svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << Number(y + 4, 1) << "\" text-anchor=\"end\">"
            << Number(value, 0) << "</text>\n";
    }
    const size_t tickEvery = std::max<size_t>(1, static_cast<size_t>(std::ceil(static_cast<double>(runs) / 10.0)));
    for (size_t run = 1; run <= runs; run += tickEvery) {
        const double x = kLeft + xStep * static_cast<double>(run - 1);
        svg << "<text x=\"" << Number(x, 1) << "\" y=\"" << kHeight - kBottom + 18 << "\" text-anchor=\"middle\">"
            << run << "</text>\n";
    }
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << kHeight - 10
        << "\" text-anchor=\"middle\">run</text>\n";
    svg << "<text x=\"16\" y=\"" << kTop + plotHeight / 2 << "\" text-anchor=\"middle\" transform=\"rotate(-90 16 "
        << kTop + plotHeight / 2 << ")\">" << Escaped(valueName) << "</text>\n";
    return svg.str();
}

template <typename Field>
std::vector<double> Column(const std::vector<BotRunRecord>& runs, Field field) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const BotRunRecord& run : runs) values.push_back(static_cast<double>(run.*field));
    return values;
}

}  // namespace

std::string ProgressReport::RunsCsv(const std::vector<BotRunRecord>& runs) {
    std::string csv = "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds\n";
    for (const BotRunRecord& run : runs) {
        csv += std::to_string(run.run) + "," + std::to_string(run.stage) + "," + (run.won ? "won" : "lost") + "," +
               std::to_string(run.runnersAtFinish) + "," + std::to_string(run.runCoins) + "," +
               std::to_string(run.coins) + "," + std::to_string(run.teamSize) + "," + std::to_string(run.incomeLevel) +
               "," + Number(run.seconds, 1) + "\n";
    }
    return csv;
}

std::string ProgressReport::LineChartSvg(const std::string& title, const std::string& valueName,
                                         const std::vector<Series>& series) {
    size_t runs = 0;
    double highest = 0.0;
    for (const Series& line : series) {
        runs = std::max(runs, line.values.size());
        for (const double value : line.values) highest = std::max(highest, value);
    }
    const double yStep = TickStep(highest);
    const double top = std::max(yStep, std::ceil(highest / yStep) * yStep);
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    const double xStep = runs > 1 ? plotWidth / static_cast<double>(runs - 1) : 0.0;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" << Escaped(title)
        << "</text>\n";
    svg << Axes(runs, top, xStep, yStep, valueName);
    double legendX = kWidth - kRight;
    for (auto line = series.rbegin(); line != series.rend(); ++line) {
        legendX -= 14.0 + 7.0 * static_cast<double>(line->name.size()) + 16.0;
        svg << "<rect x=\"" << Number(legendX, 1) << "\" y=\"18\" width=\"12\" height=\"12\" fill=\"" << line->colour
            << "\"/><text x=\"" << Number(legendX + 16, 1) << "\" y=\"28\">" << Escaped(line->name) << "</text>\n";
    }
    for (const Series& line : series) {
        std::string points;
        for (size_t i = 0; i < line.values.size(); ++i) {
            const double x = kLeft + xStep * static_cast<double>(i);
            const double y = kTop + plotHeight * (1.0 - line.values[i] / top);
            points += (i == 0 ? "M" : " L") + Number(x, 1) + "," + Number(y, 1);
        }
        if (line.values.size() == 1) {
            svg << "<circle cx=\"" << points.substr(1, points.find(',') - 1) << "\" cy=\""
                << points.substr(points.find(',') + 1) << "\" r=\"4\" fill=\"" << line.colour << "\"/>\n";
        } else if (!line.values.empty()) {
            // An open path, not a polyline: some renderers close polylines.
            svg << "<path fill=\"none\" stroke=\"" << line.colour
                << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" d=\"" << points << "\"/>\n";
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

std::string ProgressReport::ReportMarkdown(const std::vector<BotRunRecord>& runs, const Context& context) {
    const auto won = std::count_if(runs.begin(), runs.end(), [](const BotRunRecord& run) { return run.won; });
    std::string page = "# Chibi Road: autopilot progression\n\n";
    page += std::to_string(runs.size()) + (runs.size() == 1 ? " run from " : " runs from ") + context.startedFrom +
            ": " + std::to_string(won) + " won, " + std::to_string(static_cast<long>(runs.size()) - won) + " lost.";
    if (!runs.empty()) {
        const BotRunRecord& last = runs.back();
        float seconds = 0.0f;
        for (const BotRunRecord& run : runs) seconds += run.seconds;
        page += " The last run played stage " + std::to_string(last.stage) + " with team size " +
                std::to_string(last.teamSize) + " and income level " + std::to_string(last.incomeLevel) +
                "; the balance ended at " + std::to_string(last.coins) + " coins after " + Number(seconds / 60.0f, 1) +
                " minutes of play.";
    }
    if (!context.stopped.empty()) page += "\n\n**The autopilot stopped early:** " + context.stopped + ".";
    if (!context.unsaved.empty()) {
        page += "\n\n**Its save could not be kept:** " + context.unsaved +
                ". The runs are as played, but the save does not hold the progress they made.";
    }
    page += "\n\n![Stage over the runs](stage.svg)\n\n![Coins over the runs](coins.svg)\n\n";
    page +=
        "Every run, one a line: [runs.csv](runs.csv) (stage played, won or lost, runners at the finish, coins "
        "picked up, balance after the run, team-size and income levels it was played with, seconds of game "
        "time).\n";
    return page;
}

std::string ProgressReport::Write(const std::filesystem::path& folder, const std::vector<BotRunRecord>& runs,
                                  const Context& context) {
    const std::string stage =
        LineChartSvg("Stage over the runs", "stage", {{"stage played", "#3A86FF", Column(runs, &BotRunRecord::stage)}});
    const std::string coins =
        LineChartSvg("Coins over the runs", "coins",
                     {{"balance", "#FF9F1C", Column(runs, &BotRunRecord::coins)},
                      {"picked up in the run", "#2EC4B6", Column(runs, &BotRunRecord::runCoins)}});
    const std::pair<const char*, std::string> files[] = {{"runs.csv", RunsCsv(runs)},
                                                         {"stage.svg", stage},
                                                         {"coins.svg", coins},
                                                         {"report.md", ReportMarkdown(runs, context)}};
    for (const auto& [name, text] : files) {
        // A FIFO, a device or a link in a report file's place is refused, not written through
        // (a FIFO would block the run's end for ever).
        if (auto failure = engine::WriteDataFile(folder / name, text)) {
            return (folder / name).string() + " could not be written: " + *failure;
        }
    }
    return {};
}

}  // namespace app
