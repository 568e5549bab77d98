#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::sdl {

// Writes RGBA rows (top to bottom, 4 bytes a pixel) as a PNG through SDL_image; false
// (logged) when the sizes do not match or the file cannot be written.
bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

// Reads a PNG into RGBA rows (top to bottom, 4 bytes a pixel) and its size; false (logged)
// when the file is missing or not a picture SDL_image can read.
bool LoadPng(const std::filesystem::path& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine::sdl
