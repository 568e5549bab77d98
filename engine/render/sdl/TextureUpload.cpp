/*
 * Chooses a texture format, creates alpha-blended textures and fills them from RGBA bytes. Pixels
 * are converted on the CPU unless the texture is itself RGBA32, so callers can supply one byte
 * order.
 */
#include "engine/render/sdl/TextureUpload.h"

#include <vector>

namespace engine::sdl {

Uint32 NativeTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            if (SDL_BITSPERPIXEL(format) == 32 && SDL_ISPIXELFORMAT_ALPHA(format)) return format;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* CreateBlendedTexture(SDL_Renderer* renderer, Uint32 format, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void UpdateFromRgba(SDL_Texture* texture, const SDL_Rect* area, const void* rgba, int pitch) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return;
    // Without an area the queried texture size stands, so `rgba` must then cover the whole
    // texture.
    if (area) {
        w = area->w;
        h = area->h;
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, area, rgba, pitch);
        return;
    }
    // Tightly packed, whatever the source pitch: a 10 x 4 area takes 40 values and rows of 40
    // bytes. One Uint32 per pixel fits the 32-bit formats NativeTextureFormat returns.
    std::vector<Uint32> converted(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format, converted.data(), w * 4);
    SDL_UpdateTexture(texture, area, converted.data(), w * 4);
}

}  // namespace engine::sdl
