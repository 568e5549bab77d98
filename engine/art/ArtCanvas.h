#pragma once

#include <cstdint>
#include <vector>

#include "engine/art/ArtPaint.h"
#include "engine/art/ArtShape.h"
#include "engine/math/Color.h"

namespace engine {

// One step of a recipe: a shape with its fill, an optional outline around it, edge softness
// (pixels of blur; 1 is a crisp anti-aliased edge) and erase (cuts the shape out instead).
struct ArtStroke {
    ArtShape shape;
    ArtPaint fill;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;
    float softness = 1.0f;
    bool erase = false;
};

// An RGBA picture being drawn, `width` x `height` pixels, transparent at first; strokes are
// laid over it in order ("over" blending, straight alpha).
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    void Draw(const ArtStroke& stroke);
    // Later strokes are placed at shape coordinates x `scale` + `offset` pixels (their outline
    // and softness grow with them); the default is 1 and (0, 0).
    void SetPlacement(float scale, Vector2 offset);
    // The picture as 8-bit RGBA rows top to bottom.
    std::vector<uint8_t> ToBytes() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour at a pixel (0..1 channels); outside the picture, clear.
    Color PixelAt(int x, int y) const;

private:
    void Blend(int x, int y, Color color, float coverage);
    void Erase(int x, int y, float coverage);

    int width_;
    int height_;
    float scale_ = 1.0f;
    Vector2 offset_;
    std::vector<Color> pixels_;
};

}  // namespace engine
