#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Text;

// Where a canvas label's lines go on screen: its font size in pixels (shrunk to fit when the
// label asks for it), the rasterised lines and the rectangle each one covers. The painter
// draws from it; tools that check the layout read the same rectangles.
class TextLayout {
public:
    struct Line {
        TextImage image;
        // Screen pixels, origin bottom left, before the label's rotation.
        Rect rect;
    };

    // Lays out `label` in `screenRect` (pixels, origin bottom left) on a canvas of
    // `scaleFactor` screen pixels per reference pixel, in the opaque part of `color`.
    static TextLayout Make(RenderBackend& backend, const Text& label, const Rect& screenRect, float scaleFactor,
                           Color color);

    int PixelSize() const { return pixelSize_; }
    const std::vector<Line>& Lines() const { return lines_; }
    // The rectangle around every line that has glyphs; empty (zero size) when none has.
    Rect InkRect() const;

private:
    int pixelSize_ = 0;
    std::vector<Line> lines_;
};

}  // namespace engine
