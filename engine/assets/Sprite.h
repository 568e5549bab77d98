#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Asset.h"

namespace engine {

// A named picture: RGBA pixels (8 bits a channel, rows top to bottom) drawn from an art
// recipe at start-up or made by code. Sprites are shared assets: components refer to them
// through Ref<Sprite> and content as "sprite:NAME". Back ends upload the pixels once per
// `revision` and draw from their own copy.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::string name, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixel rows top to bottom, 4 bytes (r, g, b, a) a pixel.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Replaces the pixels; `pixels` must hold width * height * 4 bytes.
    void SetPixels(int width, int height, std::vector<uint8_t> pixels);
    // Bumped by every SetPixels, so back ends know to upload again.
    uint32_t Revision() const { return revision_; }

    // Point of the picture that sits on the owner's position, 0..1 from the bottom left
    // (0.5, 0.5 is the centre; 0.5, 0 stands a character on its feet).
    Vector2 pivot{0.5f, 0.5f};
    // World units per pixel when drawn by a sprite renderer at scale 1.
    float unitsPerPixel = 1.0f / 100.0f;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t revision_ = 0;
};

}  // namespace engine
