#include "engine/render/TextLines.h"

#include <algorithm>

namespace engine {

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

std::vector<TextImage> TextLines::Rasterize(RenderBackend& backend, const std::string& text, const TextStyle& style) {
    std::vector<TextImage> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        TextImage image = line.empty() ? TextImage{} : backend.TextTexture(line, style);
        if (image.height == 0) image.height = style.pixelSize + 2 * style.outlinePixels;
        lines.push_back(image);
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
