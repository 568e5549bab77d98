#pragma once

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include <SDL2/SDL_ttf.h>

namespace engine::sdl {

// Open DejaVu Sans faces by (pixel size, bold). Opens SDL_ttf on first use; when the font
// files are missing it logs one error and every lookup returns nullptr, so callers draw no
// text. One instance for the process; fonts stay open until Close.
class FontCache {
public:
    static FontCache& Instance();
    // The font files faces are opened from: bold, then regular.
    static std::vector<std::filesystem::path> FontFiles();
    // The face for lines of `pixelSize`, or nullptr when no font is available.
    TTF_Font* Get(int pixelSize, bool bold);
    // Closes every face (shutdown).
    void Close();
    // Closes the faces and SDL_ttf when the process ends.
    ~FontCache();

private:
    bool EnsureOpen();

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
    bool failed_ = false;
};

}  // namespace engine::sdl
