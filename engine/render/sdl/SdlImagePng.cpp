/*
 * Moves pictures between PNG files and tightly packed RGBA byte vectors, going through a temporary
 * SDL surface in each direction. Each failure is logged and turned into a false result.
 */
#include "engine/render/sdl/SdlImagePng.h"

#include <algorithm>
#include <cstddef>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The signs are tested first, so the casts never see a negative number. A 2 x 3 picture must
    // bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("PNG {0}: the picture's size does not match its pixels", path.string());
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("PNG {0}: {1}", path.string(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!saved) Log::Error("PNG {0} could not be written: {1}", path.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

bool LoadPng(const std::filesystem::path& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        Log::Error("PNG {0} could not be read: {1}", path.string(), IMG_GetError());
        return false;
    }
    // A PNG may decode to a palette or to three channels, so this conversion gives the copy below
    // a fixed 4 bytes a pixel in R, G, B, A order.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("PNG {0}: {1}", path.string(), SDL_GetError());
        return false;
    }
    // The outputs are first written here, so a failed load leaves the caller's values as they
    // were.
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y) {
        // The pitch may exceed width * 4; copying row by row leaves the padding out.
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + static_cast<ptrdiff_t>(y) * converted->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(width) * 4, rgba.begin() + static_cast<ptrdiff_t>(y) * width * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine::sdl
