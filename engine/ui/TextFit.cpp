#include "engine/ui/TextFit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/TextWrap.h"

namespace engine {

bool TextFit::Fits(std::string_view text, float boxWidth, float boxHeight, int size, bool wrap,
                   const LineWidth& lineWidth, const LineHeight& lineHeight) {
    const TextWrap::Measure measure = [&lineWidth, size](std::string_view line) { return lineWidth(line, size); };
    const std::vector<std::string> lines = TextWrap::BreakLines(text, wrap ? boxWidth : 0.0f, measure);
    float height = 0.0f;
    for (const std::string& line : lines) {
        if (measure(line) > boxWidth) return false;
        height += lineHeight(size);
    }
    return height <= boxHeight;
}

int TextFit::FittingSize(std::string_view text, float boxWidth, float boxHeight, int size, int minSize, bool wrap,
                         const LineWidth& lineWidth, const LineHeight& lineHeight) {
    const int largest = std::max(size, 1);
    const int smallest = std::clamp(minSize, 1, largest);
    if (smallest == largest || Fits(text, boxWidth, boxHeight, largest, wrap, lineWidth, lineHeight)) return largest;
    // Text grows with its size, so the sizes that fit are the ones below some bound: halve
    // the range between the smallest size known to fail and the largest not yet ruled out.
    int fails = largest;
    int best = smallest;
    int low = smallest;
    while (low < fails) {
        const int middle = low + (fails - low) / 2;
        if (Fits(text, boxWidth, boxHeight, middle, wrap, lineWidth, lineHeight)) {
            best = middle;
            low = middle + 1;
        } else {
            fails = middle;
        }
    }
    return best;
}

}  // namespace engine
