#include "engine/render/sdl/SdlImagePng.h"

#include "engine/core/Log.h"

#ifdef CHIBI_HAS_SDL_IMAGE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

namespace engine::sdl {

#ifdef CHIBI_HAS_SDL_IMAGE

bool HasSdlImage() { return true; }

bool SavePngWithSdlImage(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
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

#else

bool HasSdlImage() { return false; }

bool SavePngWithSdlImage(const std::filesystem::path& path, int, int, const std::vector<uint8_t>&) {
    Log::Error("PNG {0}: the engine was built without SDL_image", path.string());
    return false;
}

#endif

}  // namespace engine::sdl
