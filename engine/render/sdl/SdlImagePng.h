#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::sdl {

// True when the engine was built with SDL_image (CHIBI_HAS_SDL_IMAGE), which then writes
// the screenshots; otherwise PngWriter does.
bool HasSdlImage();
// Writes RGBA rows (top to bottom) as a PNG through IMG_SavePNG; false (logged) on failure or
// when SDL_image is not built in.
bool SavePngWithSdlImage(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::sdl
