/*
 * Turns the records of an autopilot's runs into a CSV table, SVG charts and a Markdown page, and
 * reads the table back. Both kinds of chart first find their highest value and pass it to
 * ScaleFor; the scale it returns then places the ticks and the points alike, which is what keeps
 * lines and axes in agreement. The table's writer and its reader share one header and one order of
 * columns, and the reader refuses a table whose header, row form or run numbers differ. Write
 * builds all its texts in memory before the first file is touched.
 */
#include "app/bot/ProgressReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/DataFile.h"

namespace app {
namespace {

// The chart's canvas and the plot area inside it, in SVG user units.
constexpr double kWidth = 640.0;
constexpr double kHeight = 360.0;
// The margins leave a plot 552 wide and 264 high. The left one holds the tick labels and the
// value's name, the top one the title and the legend.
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
    // A top of 130 gives a rough step of 26 and a power of 10; 10 and 20 are too small, so the
    // step is 50. Raising the top to at least 1 keeps the logarithm away from 0, and a step is at
    // least 1 because Axes labels the ticks without decimals.
    const double rough = std::max(top, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return std::max(1.0, factor * power);
    }
    // Reached when the rough step is above 5 times the power: a top of 37 gives 7.4, so the step
    // is 10.
    return std::max(1.0, 10.0 * power);
}

std::string Axes(size_t runs, double top, double xStep, double yStep, const std::string& valueName) {
    std::ostringstream svg;
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\"" << plotHeight
        << "\" fill=\"#F7F9FC\" stroke=\"#C9D1DC\"/>\n";
    // SVG's y grows downwards, so 0 lies on the plot's bottom edge and top on its upper one. The
    // small slack keeps the last tick when adding up yStep leaves value a hair above top.
    for (double value = 0.0; value <= top + 1e-9; value += yStep) {
        const double y = kTop + plotHeight * (1.0 - value / top);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << Number(y, 1) << "\" x2=\"" << kWidth - kRight << "\" y2=\""
            << Number(y, 1) << "\" stroke=\"#E1E6ED\"/>\n";
        svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << Number(y + 4, 1) << "\" text-anchor=\"end\">"
            << Number(value, 0) << "</text>\n";
    }
    // At most ten labels: 95 runs give a label every 10 runs, from 1 to 91.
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

// Where values land on a chart: its vertical scale and the distance between two runs.
struct ChartScale {
    size_t runs = 0;
    double top = 1.0;
    double yStep = 1.0;
    double xStep = 0.0;
};

ChartScale ScaleFor(size_t runs, double highest) {
    ChartScale scale;
    scale.runs = runs;
    scale.yStep = TickStep(highest);
    // The top is rounded up to a whole step: a highest value of 130 with steps of 50 gives 150.
    // With nothing above 0 one step remains, so Point and Axes do not divide by 0.
    scale.top = std::max(scale.yStep, std::ceil(highest / scale.yStep) * scale.yStep);
    const double plotWidth = kWidth - kLeft - kRight;
    // n runs have n - 1 gaps, so 24 runs stand 552 / 23 = 24 units apart; a single run stays on
    // the left edge.
    scale.xStep = runs > 1 ? plotWidth / static_cast<double>(runs - 1) : 0.0;
    return scale;
}

// "x,y" of run i + 1's value on the chart.
std::string Point(size_t i, double value, const ChartScale& scale) {
    const double plotHeight = kHeight - kTop - kBottom;
    const double x = kLeft + scale.xStep * static_cast<double>(i);
    // With a top of 150, a value of 75 lands at 48 + 264 * 0.5 = 180. A value above top would
    // leave the plot, so the scale must be made from the highest value drawn.
    const double y = kTop + plotHeight * (1.0 - value / scale.top);
    return Number(x, 1) + "," + Number(y, 1);
}

// "M x,y L x,y ..." through the values of runs 1..n.
std::string PathPoints(const std::vector<double>& values, const ChartScale& scale) {
    std::string points;
    for (size_t i = 0; i < values.size(); ++i) points += (i == 0 ? "M" : " L") + Point(i, values[i], scale);
    return points;
}

// A run's value as a dot (a chart of one run), or its values as an open line; nothing for no
// runs. A path, not a polyline: some renderers close polylines.
std::string LineOrDot(const std::vector<double>& values, const std::string& colour, const ChartScale& scale) {
    if (values.empty()) return {};
    // A path of one move and no line draws nothing, hence the circle. Its centre is cut from
    // Point's text at the comma.
    if (values.size() == 1) {
        const std::string point = Point(0, values[0], scale);
        return "<circle cx=\"" + point.substr(0, point.find(',')) + "\" cy=\"" + point.substr(point.find(',') + 1) +
               "\" r=\"4\" fill=\"" + colour + "\"/>\n";
    }
    return "<path fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" d=\"" +
           PathPoints(values, scale) + "\"/>\n";
}

// The chart's canvas, title, axes and legend, up to where its lines are drawn.
std::string ChartOpening(const std::string& title, const std::string& valueName, const ChartScale& scale,
                         const std::vector<ProgressReport::Series>& legend) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" << Escaped(title)
        << "</text>\n";
    svg << Axes(scale.runs, scale.top, scale.xStep, scale.yStep, valueName);
    // Laid out from the right edge, last entry first, so the entries read in their given order.
    // Widths are estimated at 7 units a character: an entry named balance takes 14 + 49 + 16 = 79.
    double legendX = kWidth - kRight;
    for (auto line = legend.rbegin(); line != legend.rend(); ++line) {
        legendX -= 14.0 + 7.0 * static_cast<double>(line->name.size()) + 16.0;
        svg << "<rect x=\"" << Number(legendX, 1) << "\" y=\"18\" width=\"12\" height=\"12\" fill=\"" << line->colour
            << "\"/><text x=\"" << Number(legendX + 16, 1) << "\" y=\"28\">" << Escaped(line->name) << "</text>\n";
    }
    return svg.str();
}

// Written by RunsCsv and compared whole by ReadRunsCsv. A change of columns must also reach the
// row RunsCsv writes and the fields ReadRunRow expects.
constexpr const char* kRunsHeader = "run,stage,result,runners,coins,balance,team_size_level,income_level,seconds";

// True only when the whole text is one number from 0 up that fits an int: an empty text, 12a, +5
// and -3 are refused. On false, number may already hold a part that was read, such as the 12.
bool ReadWhole(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    return ec == std::errc() && ptr == end && !text.empty() && number >= 0;
}

// One row of the runs table, or nullopt when it is not one.
std::optional<BotRunRecord> ReadRunRow(const std::string& row) {
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    // getline yields no field after a trailing comma, so that comma is looked for itself. The
    // count is tested first, which also keeps back() from being called on an empty row.
    if (fields.size() != 9 || row.back() == ',' || (fields[2] != "won" && fields[2] != "lost")) return std::nullopt;
    BotRunRecord run;
    run.won = fields[2] == "won";
    // In column order; the nullptr stands in for the result column, read above, so that index i is
    // the same in both lists.
    int* const numbers[] = {&run.run,      &run.stage, nullptr,       &run.runnersAtFinish,
                            &run.runCoins, &run.coins, &run.teamSize, &run.incomeLevel};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        if (numbers[i] != nullptr && !ReadWhole(fields[i], *numbers[i])) return std::nullopt;
    }
    // Digits, a point and exactly one digit, as RunsCsv writes them: 83.4 has its point at 2 and a
    // length of 4, while 83.45 and 83 are refused.
    const size_t point = fields[8].find('.');
    int whole = 0;
    int tenth = 0;
    if (point == std::string::npos || !ReadWhole(fields[8].substr(0, point), whole) || fields[8].size() != point + 2 ||
        !ReadWhole(fields[8].substr(point + 1), tenth)) {
        return std::nullopt;
    }
    run.seconds = std::stof(fields[8]);
    return run;
}

// "#RRGGBB" mixed with white, `amount` (0..1) of the colour kept: a band's light fill, which
// every renderer draws the same (some ignore fill-opacity).
std::string Tint(const std::string& colour, double amount) {
    unsigned int rgb = 0;
    if (colour.size() != 7 || colour[0] != '#' || std::sscanf(colour.c_str() + 1, "%6x", &rgb) != 1) return colour;
    char text[8];
    // With 0.35 kept, #3A86FF becomes #BAD5FF: its red of 58 turns into 255 - 197 * 0.35, rounded
    // to 186.
    const auto mix = [amount](unsigned int channel) {
        return static_cast<unsigned int>(std::lround(255.0 - (255.0 - channel) * amount));
    };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", mix(rgb >> 16 & 0xFF), mix(rgb >> 8 & 0xFF), mix(rgb & 0xFF));
    return text;
}

// field is a pointer to a member of BotRunRecord, so one function serves columns of different
// number types. The order of the runs is kept, as a value's index sets its place on the chart.
template <typename Field>
std::vector<double> Column(const std::vector<BotRunRecord>& runs, Field field) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const BotRunRecord& run : runs) values.push_back(static_cast<double>(run.*field));
    return values;
}

}  // namespace

std::string ProgressReport::RunsCsv(const std::vector<BotRunRecord>& runs) {
    std::string csv = std::string(kRunsHeader) + "\n";
    for (const BotRunRecord& run : runs) {
        // Seconds get one decimal, the only form ReadRunRow accepts, so a table read back holds
        // them to a tenth.
        csv += std::to_string(run.run) + "," + std::to_string(run.stage) + "," + (run.won ? "won" : "lost") + "," +
               std::to_string(run.runnersAtFinish) + "," + std::to_string(run.runCoins) + "," +
               std::to_string(run.coins) + "," + std::to_string(run.teamSize) + "," + std::to_string(run.incomeLevel) +
               "," + Number(run.seconds, 1) + "\n";
    }
    return csv;
}

std::optional<std::vector<BotRunRecord>> ProgressReport::ReadRunsCsv(const std::string& csv, std::string& error) {
    std::istringstream in(csv);
    std::string line;
    if (!std::getline(in, line) || line != kRunsHeader) {
        error = "does not start with the runs table's header";
        return std::nullopt;
    }
    std::vector<BotRunRecord> runs;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::optional<BotRunRecord> run = ReadRunRow(line);
        // Runs must count up from 1 without a gap, so a missing, repeated or misplaced row is
        // refused.
        if (!run || run->run != static_cast<int>(runs.size()) + 1) {
            error = "line " + std::to_string(number) + " is not the row of run " + std::to_string(runs.size() + 1);
            return std::nullopt;
        }
        runs.push_back(*run);
    }
    // getline also returns a last line that has no newline, so a table cut off there is caught
    // here.
    if (!csv.empty() && csv.back() != '\n') {
        error = "ends in the middle of a line";
        return std::nullopt;
    }
    return runs;
}

std::string ProgressReport::LineChartSvg(const std::string& title, const std::string& valueName,
                                         const std::vector<Series>& series) {
    // The longest series sets the run axis and a shorter one ends early. highest starts at 0, so
    // with no values at all empty axes are drawn.
    size_t runs = 0;
    double highest = 0.0;
    for (const Series& line : series) {
        runs = std::max(runs, line.values.size());
        for (const double value : line.values) highest = std::max(highest, value);
    }
    const ChartScale scale = ScaleFor(runs, highest);
    std::ostringstream svg;
    svg << ChartOpening(title, valueName, scale, series);
    for (const Series& line : series) svg << LineOrDot(line.values, line.colour, scale);
    svg << "</svg>\n";
    return svg.str();
}

std::string ProgressReport::BandChartSvg(const std::string& title, const std::string& valueName, const Band& band) {
    double highest = 0.0;
    for (const double value : band.high) highest = std::max(highest, value);
    for (const double value : band.median) highest = std::max(highest, value);
    const ChartScale scale = ScaleFor(band.median.size(), highest);
    const Series legend[] = {{band.name + " (median)", band.colour, {}},
                             {"10-90 % of players", Tint(band.colour, 0.35), {}}};
    std::ostringstream svg;
    svg << ChartOpening(title, valueName, scale, {std::begin(legend), std::end(legend)});
    // An outline needs two points a side and a low value for every high one; otherwise only the
    // median is drawn.
    if (band.high.size() > 1 && band.high.size() == band.low.size()) {
        // The band: along the 90th percentile to the right, back along the 10th.
        std::string outline = PathPoints(band.high, scale);
        for (size_t i = band.low.size(); i-- > 0;) outline += " L" + Point(i, band.low[i], scale);
        svg << "<path fill=\"" << Tint(band.colour, 0.35) << "\" stroke=\"none\" d=\"" << outline << " Z\"/>\n";
    }
    svg << LineOrDot(band.median, band.colour, scale);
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
    // The text is set inside a sentence whose full stop is added here, so it should come without
    // one.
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
    // report.md comes last, so it is written only once the files it links to are. The first
    // failure ends the loop and leaves the files already written in place.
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
