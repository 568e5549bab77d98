/*
 * Creates pictures as transparent black and swaps in new pixels together with their size.
 */
#include "engine/assets/Sprite.h"

#include <cassert>

namespace engine {

Sprite::Sprite(std::string name, int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {
    SetName(std::move(name));
}

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
    // Checked only in builds with assertions on; a 2 by 3 picture needs 24 bytes.
    assert(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++revision_;
}

}  // namespace engine
