#pragma once

#include <cstdint>

#include <SDL2/SDL.h>

namespace engine::sdl {

// The 32-bit pixel format with alpha that `renderer` draws fastest (its first such texture
// format); ARGB8888, SDL's software renderer's own, when it names none.
Uint32 NativeTextureFormat(SDL_Renderer* renderer);
// A static, alpha-blended texture of `format`; nullptr when SDL refuses.
SDL_Texture* CreateBlendedTexture(SDL_Renderer* renderer, Uint32 format, int width, int height);
// Copies RGBA pixels (4 bytes r, g, b, a; `pitch` bytes a row) into `area` of `texture`
// (nullptr: all of it), converting them to the texture's format.
void UpdateFromRgba(SDL_Texture* texture, const SDL_Rect* area, const void* rgba, int pitch);

}  // namespace engine::sdl
