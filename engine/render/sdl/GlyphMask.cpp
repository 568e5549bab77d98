/*
 * Draws a string through the shared text surface code and keeps only its alpha channel, one byte a
 * pixel, row after row. When no surface comes back, the mask is returned as it was constructed.
 */
#include "engine/art/GlyphMask.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "engine/render/sdl/TextSurface.h"

namespace engine {

GlyphMask GlyphMask::Rasterize(const std::string& text, int pixelSize, bool bold) {
    GlyphMask mask;
    TextStyle style;
    style.pixelSize = std::max(pixelSize, 1);
    style.bold = bold;
    SDL_Surface* surface = sdl::RenderTextSurface(text, style);
    if (!surface) return mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.coverage.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < mask.height; ++y) {
        // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < mask.width; ++x) {
            mask.coverage[static_cast<size_t>(y * mask.width + x)] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace engine
