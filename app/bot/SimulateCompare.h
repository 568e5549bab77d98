#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/startup/AppOptions.h"

namespace app {

// `chibiroad simulate compare A B`: prints a Markdown table of the figures of two many-player
// reports side by side (each summary.csv measure: A, B and B - A), e.g. two price tables tried
// with --content. Exit 0; 2 with the reason when a folder is not a report or is damaged.
int RunSimulateCompare(const AppOptions& options);

// The table: a row per measure of either report, in A's order and then B's own; a measure
// only one of them has shows "-" for the other and no difference.
std::string CompareTable(const std::string& nameA, const std::vector<std::pair<std::string, double>>& a,
                         const std::string& nameB, const std::vector<std::pair<std::string, double>>& b);

}  // namespace app
