#pragma once

#include <string>

namespace game {

// Compact numbers for labels: 1000 and above as thousands with one decimal and "K"
// (1240 -> "1.2K", 1050 -> "1.1K", 999999 -> "1000.0K"), below that a whole number
// ("999", "-5000"). Halves round away from zero.
class NumberFormatter {
public:
    // Uses the decimal separator of the player's locale.
    static std::string FormatNumber(float number);
    static std::string FormatNumber(float number, char decimalSeparator);

    // The decimal separator of the locale the environment names (LC_ALL, LC_NUMERIC, LANG);
    // '.' when none is named or it cannot be loaded. Read once.
    static char DeviceDecimalSeparator();
};

}  // namespace game
