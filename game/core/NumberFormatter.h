#pragma once

#include <string>

namespace game {

// Compact numbers for labels: 1000 and above as thousands with one decimal and "K"
// (1240 -> "1.2K", 999999 -> "1000.0K"), below that a whole number ("999", "-5000").
// Halves round away from zero; the decimal separator is '.'.
class NumberFormatter {
public:
    static std::string FormatNumber(float number);
};

}  // namespace game
