/*
 * Builds the back end's text style from colours and sizes, and turns text into one image a line by
 * measuring, breaking and drawing with that same style.
 */
#include "engine/render/TextLines.h"

#include <algorithm>
#include <string_view>

#include "engine/render/TextWrap.h"

namespace engine {

// The alpha of both colours is dropped, so a caller that fades text must do it when drawing the
// image.
TextStyle TextLines::Style(int pixelSize, bool bold, Color color, int outlinePixels, Color outlineColor) {
    TextStyle style;
    style.pixelSize = std::max(pixelSize, 1);
    style.bold = bold;
    style.r = Color::ChannelToByte(color.r);
    style.g = Color::ChannelToByte(color.g);
    style.b = Color::ChannelToByte(color.b);
    style.outlinePixels = std::max(outlinePixels, 0);
    style.outlineR = Color::ChannelToByte(outlineColor.r);
    style.outlineG = Color::ChannelToByte(outlineColor.g);
    style.outlineB = Color::ChannelToByte(outlineColor.b);
    return style;
}

std::vector<TextImage> TextLines::Rasterize(RenderBackend& backend, const std::string& text, const TextStyle& style,
                                            float wrapWidth) {
    // Holds references to the arguments, which is enough because BreakLines does not keep the
    // function after it returns.
    const TextWrap::Measure measure = [&backend, &style](std::string_view line) {
        return static_cast<float>(backend.TextWidth(std::string(line), style));
    };
    std::vector<TextImage> lines;
    for (const std::string& line : TextWrap::BreakLines(text, wrapWidth, measure)) {
        TextImage image = line.empty() ? TextImage{} : backend.TextTexture(line, style);
        // A blank line must still take up room in the block: 64-pixel text with a 4-pixel outline
        // gets 64 + 2 * 4 = 72.
        if (image.height == 0) image.height = style.pixelSize + 2 * style.outlinePixels;
        lines.push_back(image);
    }
    return lines;
}

}  // namespace engine
