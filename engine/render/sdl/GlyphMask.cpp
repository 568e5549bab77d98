#include "engine/render/GlyphMask.h"

#include <algorithm>
#include <cstddef>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/math/MathUtil.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/render/sdl/TextSurface.h"

namespace engine {

GlyphMask GlyphMask::Rasterize(const std::string& text, int pixelSize, bool bold) {
    GlyphMask mask;
    TextStyle style;
    style.pixelSize = std::max(pixelSize, 1);
    style.bold = bold;
    SDL_Surface* surface = sdl::RenderTextSurface(text, style);
    if (!surface) return mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.coverage.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < mask.width; ++x) {
            mask.coverage[PixelIndex(x, y, mask.width)] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

std::vector<std::filesystem::path> GlyphMask::FontFiles() { return sdl::FontCache::FontFiles(); }

std::string GlyphMask::RasterizerVersion() {
    const SDL_version* ttf = TTF_Linked_Version();
    // FreeType tells its version only while SDL_ttf is started; starting it here (counted,
    // so the font cache's own start and stop are unaffected) gives the same answer before
    // and after the first text is drawn.
    int major = 0, minor = 0, patch = 0;
    if (TTF_Init() == 0) {
        TTF_GetFreeTypeVersion(&major, &minor, &patch);
        TTF_Quit();
    }
    const auto dotted = [](int a, int b, int c) {
        return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
    };
    return "SDL_ttf " + dotted(ttf->major, ttf->minor, ttf->patch) + ", FreeType " + dotted(major, minor, patch);
}

}  // namespace engine
