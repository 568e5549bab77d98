#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Multi-line text for the renderer: splits at '\n' (and, given a width, at spaces to fit it)
// and rasterises each line through the back end's cache.
class TextLines {
public:
    // The style of glyphs `pixelSize` high in the opaque part of `color`.
    static TextStyle Style(int pixelSize, bool bold, Color color, int outlinePixels, Color outlineColor);
    // One image per line, top line first; an empty line gets an image with no texture and the
    // height of a line. With `wrapWidth` above 0, lines wider than that many pixels break as
    // TextWrap breaks them; with 0, only at '\n'.
    static std::vector<TextImage> Rasterize(RenderBackend& backend, const std::string& text, const TextStyle& style,
                                            float wrapWidth = 0.0f);
};

}  // namespace engine
