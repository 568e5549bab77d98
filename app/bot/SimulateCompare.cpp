/*
 * Compares two many-player reports measure by measure and prints the result as a Markdown table.
 * RunSimulateCompare loads both through ReadFigures, which accepts a summary only if it matches
 * the one recomputed from the players' runs, and then hands the figures to CompareTable. Nothing
 * goes to stdout until both reports have passed.
 */
#include "app/bot/SimulateCompare.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/bot/ReportFolder.h"
#include "app/bot/SpreadReport.h"
#include "app/startup/ExitCode.h"
#include "engine/core/DataFile.h"

namespace app {
namespace {

using Figures = std::vector<std::pair<std::string, double>>;

// A linear search that keeps the report's order usable; if a name occurs twice, the first value
// counts.
std::optional<double> Find(const Figures& figures, const std::string& measure) {
    for (const auto& [name, value] : figures) {
        if (name == measure) return value;
    }
    return std::nullopt;
}

// Three decimals unless the value is whole, and "-" for no value: 12.5 gives "12.500", and 2 with
// signedValue gives "+2".
std::string Shown(std::optional<double> value, bool signedValue = false) {
    if (!value) return "-";
    // Whole figures (players, runs) read better without their decimals.
    const bool whole = std::abs(*value - std::round(*value)) < 1e-9;
    const char* format = whole ? (signedValue ? "%+.0f" : "%.0f") : (signedValue ? "%+.3f" : "%.3f");
    char text[48];
    std::snprintf(text, sizeof text, format, whole ? std::round(*value) : *value);
    // Equal figures format as "+0", and a tiny negative difference such as -1e-12 rounds to "-0";
    // both are shown as a plain "0".
    return std::string(text) == "+0" || std::string(text) == "-0" ? "0" : text;
}

// The report's figures, checked against the players' runs it holds.
std::optional<Figures> ReadFigures(const std::filesystem::path& folder, std::string& error) {
    // The runs are read as well, because the summary is computed again from them below.
    const std::optional<ReportFolder> report = ReportFolder::Read(folder, true, error);
    if (!report) return std::nullopt;
    std::optional<Figures> figures = ReportFolder::ReadSummary(folder, error);
    if (!figures) return std::nullopt;
    const engine::DataFileRead summary = engine::ReadDataFile(folder / "summary.csv", {});
    // Compares the text itself and not the parsed numbers, so a changed digit, order or line is
    // enough to refuse the report.
    if (summary.contents != SpreadReport::SummaryCsv(report->plan, report->players)) {
        error = (folder / "summary.csv").string() + " does not agree with the players' runs in " + folder.string();
        return std::nullopt;
    }
    return figures;
}

}  // namespace

std::string CompareTable(const std::string& nameA, const Figures& a, const std::string& nameB, const Figures& b) {
    std::vector<std::string> measures;
    for (const auto& [name, value] : a) measures.push_back(name);
    for (const auto& [name, value] : b) {
        // Names found in A already have their row, which will show B's value too.
        if (!Find(a, name)) measures.push_back(name);
    }
    std::string table = "| measure | A: " + nameA + " | B: " + nameB + " | B - A |\n|---|---:|---:|---:|\n";
    for (const std::string& measure : measures) {
        const std::optional<double> inA = Find(a, measure);
        const std::optional<double> inB = Find(b, measure);
        // A is the baseline: 10 in A and 12.5 in B give "+2.500", 10 and 8 give "-2".
        const std::string difference = inA && inB ? Shown(*inB - *inA, true) : "-";
        table += "| " + measure + " | " + Shown(inA) + " | " + Shown(inB) + " | " + difference + " |\n";
    }
    return table;
}

// Indexes the two folders directly, so the options must hold at least two.
int RunSimulateCompare(const AppOptions& options) {
    const std::filesystem::path& a = options.reportFolders[0];
    const std::filesystem::path& b = options.reportFolders[1];
    std::string error;
    std::optional<Figures> figures[2];
    for (int i = 0; i < 2; ++i) {
        figures[i] = ReadFigures(options.reportFolders[static_cast<size_t>(i)], error);
        if (!figures[i]) {
            std::cerr << "chibiroad: error: " << error << "\n";
            return ExitCode::kBadInput;
        }
    }
    std::cout << "# Chibi Road: " << a.string() << " against " << b.string() << "\n\n"
              << CompareTable(a.string(), *figures[0], b.string(), *figures[1]);
    return ExitCode::kSuccess;
}

}  // namespace app
