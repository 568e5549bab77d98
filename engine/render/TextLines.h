#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Multi-line text for the renderer: splits at '\n' and rasterises each line through the back
// end's cache.
class TextLines {
public:
    // The style of glyphs `pixelSize` high in the opaque part of `color`.
    static TextStyle Style(int pixelSize, bool bold, Color color, int outlinePixels, Color outlineColor);
    // One image per line, top line first; an empty line gets an image with no texture and the
    // height of a line.
    static std::vector<TextImage> Rasterize(RenderBackend& backend, const std::string& text, const TextStyle& style);
};

}  // namespace engine
