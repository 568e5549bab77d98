#include "game/core/NumberFormatter.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string NumberFormatter::FormatNumber(float number) {
    char buffer[64];
    if (number >= 1000.0f) {
        const double thousands = static_cast<double>(number / 1000.0f);
        const double tenths = std::round(thousands * 10.0);  // std::round: halves away from zero
        std::snprintf(buffer, sizeof buffer, "%.1fK", tenths / 10.0);
        return buffer;
    }
    double whole = std::round(static_cast<double>(number));
    if (whole == 0.0) whole = 0.0;  // no "-0" for small negative values
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace game
