#include "engine/render/TextLines.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TextStyle TextLines::Style(int pixelSize, bool bold, Color color, int outlinePixels, Color outlineColor) {
    TextStyle style;
    style.pixelSize = std::max(pixelSize, 1);
    style.bold = bold;
    style.r = Byte(color.r);
    style.g = Byte(color.g);
    style.b = Byte(color.b);
    style.outlinePixels = std::max(outlinePixels, 0);
    style.outlineR = Byte(outlineColor.r);
    style.outlineG = Byte(outlineColor.g);
    style.outlineB = Byte(outlineColor.b);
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
