/*
 * Opens DejaVu fonts on demand and keeps one handle for each pair of pixel size and weight. Get
 * starts SDL_ttf through EnsureOpen, then looks in the map before opening a file. The cache owns
 * the handles, so callers must not close them.
 */
#include "engine/render/sdl/FontCache.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::vector<std::filesystem::path> FontCache::FontFiles() { return {kBoldFont, kRegularFont}; }

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

// A failure is remembered, so it is logged once and not tried again, even if the font is installed
// later.
bool FontCache::EnsureOpen() {
    if (ttfReady_) return true;
    if (failed_) return false;
    if (!std::filesystem::exists(kBoldFont)) {
        Log::Error("Font {0} is missing (install fonts-dejavu-core); text is not drawn", kBoldFont);
        failed_ = true;
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("SDL_ttf could not start: {0}; text is not drawn", TTF_GetError());
        failed_ = true;
        return false;
    }
    ttfReady_ = true;
    return true;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    if (!EnsureOpen()) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The regular face is optional; the bold one stands in for it.
    const char* path = (!bold && std::filesystem::exists(kRegularFont)) ? kRegularFont : kBoldFont;
    TTF_Font* font = TTF_OpenFont(path, pixelSize);
    if (!font) Log::Error("Font {0} could not be opened: {1}", path, TTF_GetError());
    // A null result is stored too, so a font that fails to open is not retried or logged again
    // until Close empties the map.
    fonts_[key] = font;
    return font;
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    Close();
    if (ttfReady_) TTF_Quit();
}

// Pointers returned by Get are invalid after this. SDL_ttf stays started, so a later Get opens its
// font afresh.
void FontCache::Close() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace engine::sdl
