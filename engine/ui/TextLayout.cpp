/*
 * Turns a label into line images with a place on screen. Make settles the pixel size first,
 * rasterises the text at that size, then stacks the images downwards from a top edge chosen by the
 * alignment. The size search and the final pass build their styles from the same bold and outline
 * values, so what was measured matches what is drawn. The result does not follow later changes to
 * the label or its rectangle.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/render/TextLines.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace engine {
namespace {

// Rounds to the nearest pixel but never below 1: 28 at scale 1.5 gives 42, while 0.2 at scale 1
// gives 1, not 0.
int ToPixels(float referencePixels, float scaleFactor) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * scaleFactor)));
}

// 0 means no outline; an enabled one is at least a pixel wide, even when its scaled width rounds
// to 0.
int OutlinePixels(const Text& label, float scaleFactor) {
    return label.outline ? ToPixels(label.outlineWidth, scaleFactor) : 0;
}

// The largest pixel size, down to the label's smallest, at which its text fits the box.
int FittedPixelSize(RenderBackend& backend, const Text& label, const Rect& box, float scaleFactor, Color color) {
    const int largest = ToPixels(static_cast<float>(label.fontSize), scaleFactor);
    if (!label.bestFit) return largest;
    // Both bounds are scaled, so the search runs in screen pixels: sizes 12 to 28 at scale 2
    // become 24 to 56.
    const int smallest = ToPixels(static_cast<float>(label.minFontSize), scaleFactor);
    const int outline = OutlinePixels(label, scaleFactor);
    const TextFit::LineWidth width = [&](std::string_view line, int size) {
        const TextStyle style = TextLines::Style(size, label.bold, color, outline, label.outlineColor);
        return static_cast<float>(backend.TextWidth(std::string(line), style));
    };
    // A line's image is its font's height plus the outline above and below.
    const TextFit::LineHeight height = [&](int size) {
        const TextStyle style = TextLines::Style(size, label.bold, color, outline, label.outlineColor);
        const TextImage probe = backend.TextTexture("Hg", style);
        // If the probe has no height, the size plus both outline edges stands in: size 20 with
        // outline 2 counts as 24.
        return static_cast<float>(probe.height > 0 ? probe.height : size + 2 * outline);
    };
    return TextFit::FittingSize(label.text, box.width, box.height, largest, smallest, label.wrap, width, height);
}

}  // namespace

TextLayout TextLayout::Make(RenderBackend& backend, const Text& label, const Rect& screenRect, float scaleFactor,
                            Color color) {
    TextLayout layout;
    layout.pixelSize_ = FittedPixelSize(backend, label, screenRect, scaleFactor, color);
    const TextStyle style =
        TextLines::Style(layout.pixelSize_, label.bold, color, OutlinePixels(label, scaleFactor), label.outlineColor);
    // Same rule as in TextFit::Fits, with 0 for no wrapping; the two must agree or a fitted size
    // would not suit these lines.
    const float wrapWidth = label.wrap ? screenRect.width : 0.0f;
    const std::vector<TextImage> images = TextLines::Rasterize(backend, label.text, style, wrapWidth);
    float blockHeight = 0.0f;
    for (const TextImage& image : images) blockHeight += static_cast<float>(image.height);

    // Relies on the enum's values being row * 3 + column: MiddleRight is 5, so column 2 and row 1.
    const int alignment = static_cast<int>(label.alignment);
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // upper, middle, lower
    float top = screenRect.YMax();
    // With y pointing up, a 40 pixel block in a rectangle from 100 to 160 gets its top at 150,
    // leaving 10 pixels on either side.
    if (row == 1) top = screenRect.y + (screenRect.height + blockHeight) * 0.5f;
    if (row == 2) top = screenRect.y + blockHeight;
    for (const TextImage& image : images) {
        const float w = static_cast<float>(image.width);
        const float h = static_cast<float>(image.height);
        float left = screenRect.x;
        if (column == 1) left = screenRect.x + (screenRect.width - w) * 0.5f;
        if (column == 2) left = screenRect.XMax() - w;
        // Whole pixels keep glyph edges crisp.
        left = std::round(left);
        const float lineTop = std::round(top);
        layout.lines_.push_back({image, Rect(left, lineTop - h, w, h)});
        top -= h;
    }
    return layout;
}

Rect TextLayout::InkRect() const {
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (const Line& line : lines_) {
        // Lines with nothing to show still take up height in the layout, but must not stretch the
        // bounds.
        if (line.image.texture == 0 || line.rect.width <= 0.0f) continue;
        if (!any) {
            // The first visible line seeds the bounds; starting from the zeros would pull the
            // rectangle to the screen's origin.
            left = line.rect.x, bottom = line.rect.y, right = line.rect.XMax(), top = line.rect.YMax();
            any = true;
            continue;
        }
        left = std::min(left, line.rect.x);
        bottom = std::min(bottom, line.rect.y);
        right = std::max(right, line.rect.XMax());
        top = std::max(top, line.rect.YMax());
    }
    return any ? Rect(left, bottom, right - left, top - bottom) : Rect{};
}

}  // namespace engine
