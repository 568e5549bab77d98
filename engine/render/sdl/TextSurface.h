#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "engine/render/RenderBackend.h"

namespace engine::sdl {

// Renders one line of text in `style` (fill over an optional outline) into a new RGBA32
// surface owned by the caller (SDL_FreeSurface); nullptr when no font is available or the
// text is empty.
SDL_Surface* RenderTextSurface(const std::string& text, const TextStyle& style);
// Width of the surface RenderTextSurface would make, measured without drawing; 0 when no
// font is available or the text is empty.
int MeasureTextWidth(const std::string& text, const TextStyle& style);

}  // namespace engine::sdl
