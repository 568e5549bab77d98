#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Coverage of a line of text: one byte (0..255) a pixel, rows top to bottom. Used by art
// recipes to draw letters and digits into sprites.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;

    // `text` in DejaVu Sans (bold or regular) with lines `pixelSize` high. An empty mask when
    // the font file is missing (logged once) or the text is empty. Rasterised by SDL_ttf in the
    // SDL back end (engine/render/sdl), the one place fonts are opened.
    static GlyphMask Rasterize(const std::string& text, int pixelSize, bool bold);
    // What masks depend on besides their text, for keying painted art: the font files read
    // and the versions of the rasteriser (SDL_ttf and its FreeType).
    static std::vector<std::filesystem::path> FontFiles();
    static std::string RasterizerVersion();
};

}  // namespace engine
