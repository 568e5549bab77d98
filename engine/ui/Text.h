#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A text label on a canvas, laid out inside its rectangle by the renderer (SDL2_ttf). Lines
// break at '\n', and also at spaces to fit the rectangle's width when `wrap` is set.
class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    };

    std::string text;
    // Height of a line in reference pixels (multiplied by the canvas's ScaleFactor on screen).
    int fontSize = 28;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    // An outline around each glyph, `outlineWidth` reference pixels wide, when enabled.
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2.0f;
    // When true, a line wider than the rectangle breaks at spaces (inside a word only when the
    // word alone is wider); when false, lines run past the rectangle's sides as written.
    bool wrap = false;
    // When true, a text too large for the rectangle is drawn smaller, down to `minFontSize`,
    // so that it fits (its lines no wider, the block no taller than the rectangle).
    bool bestFit = false;
    int minFontSize = 12;

    Kind GetKind() const override { return Kind::Text; }
    static void Reflect(TypeBuilder<Text>& type);
};

}  // namespace engine
