#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes RGBA pictures as PNG files (8 bits a channel, rows top to bottom) with a small
// encoder of our own: row filtering plus run-length deflate, enough for flat art and
// screenshots.
class PngWriter {
public:
    // Writes `rgba` (width * height * 4 bytes) to `path`; false (logged) when the file
    // cannot be written or the sizes do not match.
    static bool Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);
    // The PNG file's bytes.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
