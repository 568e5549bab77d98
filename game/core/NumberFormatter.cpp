#include "game/core/NumberFormatter.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <stdexcept>

namespace game {

namespace {

char ReadDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';  // the environment names a locale this system does not have
    }
}

}  // namespace

std::string NumberFormatter::FormatNumber(float number) { return FormatNumber(number, DeviceDecimalSeparator()); }

std::string NumberFormatter::FormatNumber(float number, char decimalSeparator) {
    char buffer[64];
    if (number >= 1000.0f) {
        // Tenths of a thousand, counted in double: 1050 / 100 is exactly 10.5, so the half
        // rounds up, where a float quotient 1.05f (just below 1.05) would round down.
        const double tenths = std::round(static_cast<double>(number) / 100.0);
        std::snprintf(buffer, sizeof buffer, "%.0f%c%.0fK", std::floor(tenths / 10.0), decimalSeparator,
                      std::fmod(tenths, 10.0));
        return buffer;
    }
    double whole = std::round(static_cast<double>(number));
    if (whole == 0.0) whole = 0.0;  // no "-0" for small negative values
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

char NumberFormatter::DeviceDecimalSeparator() {
    static const char separator = ReadDecimalSeparator();
    return separator;
}

}  // namespace game
