#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine::sdl {

// Draws into an SDL window made by the app (`sdlWindow` is its SDL_Window*), accelerated
// when possible, with SDL's software renderer otherwise. nullptr (logged) when SDL refuses.
std::unique_ptr<RenderBackend> CreateWindowBackend(void* sdlWindow);
// Draws into an off-screen ARGB8888 surface of `width` x `height` pixels with SDL's software
// renderer: works with no display at all. nullptr (logged) when SDL refuses.
std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height);

}  // namespace engine::sdl
