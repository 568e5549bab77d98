#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Finds the font size at which a label's text fits its box, for labels that shrink to fit
// (Text::bestFit). Sizes are whole pixels; the measures are the renderer's.
class TextFit {
public:
    // The drawn width of one line at a font size.
    using LineWidth = std::function<float(std::string_view line, int size)>;
    // The drawn height of one line at a font size (glyphs and outline).
    using LineHeight = std::function<float(int size)>;

    // The largest size from `minSize` to `size` at which every line of `text` (split at '\n'
    // and, when `wrap`, at spaces as TextWrap splits them) is no wider than `boxWidth` and
    // the lines together are no taller than `boxHeight`. `size` itself when it fits or when
    // `minSize` is not below it; `minSize` when nothing in between fits (the text then runs
    // past its box as it would without fitting). A size below 1 counts as 1.
    static int FittingSize(std::string_view text, float boxWidth, float boxHeight, int size, int minSize, bool wrap,
                           const LineWidth& lineWidth, const LineHeight& lineHeight);

    // Whether the text fits the box at `size`, as FittingSize reckons it.
    static bool Fits(std::string_view text, float boxWidth, float boxHeight, int size, bool wrap,
                     const LineWidth& lineWidth, const LineHeight& lineHeight);
};

}  // namespace engine
