#include "engine/render/sdl/TextSurface.h"

#include <algorithm>

#include "engine/render/sdl/FontCache.h"

namespace engine::sdl {
namespace {

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

SDL_Surface* RenderTextSurface(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    TTF_Font* font = FontCache::Instance().Get(style.pixelSize, style.bold);
    if (!font) return nullptr;
    const SDL_Color fill{style.r, style.g, style.b, 255};
    SDL_Surface* body = ToRgba(TTF_RenderUTF8_Blended(font, text.c_str(), fill));
    if (!body || style.outlinePixels <= 0) return body;

    // SDL_ttf draws outlines as glyphs grown by the outline width: draw that in the outline
    // colour and lay the plain glyphs over it, offset by the width.
    TTF_SetFontOutline(font, style.outlinePixels);
    const SDL_Color rim{style.outlineR, style.outlineG, style.outlineB, 255};
    SDL_Surface* outline = ToRgba(TTF_RenderUTF8_Blended(font, text.c_str(), rim));
    TTF_SetFontOutline(font, 0);
    if (!outline) return body;
    SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
    SDL_Rect at{style.outlinePixels, style.outlinePixels, body->w, body->h};
    SDL_BlitSurface(body, nullptr, outline, &at);
    SDL_FreeSurface(body);
    return outline;
}

int MeasureTextWidth(const std::string& text, const TextStyle& style) {
    if (text.empty()) return 0;
    TTF_Font* font = FontCache::Instance().Get(style.pixelSize, style.bold);
    if (!font) return 0;
    // The outlined surface is the grown glyphs' one, so it is measured with the outline set.
    if (style.outlinePixels > 0) TTF_SetFontOutline(font, style.outlinePixels);
    int width = 0;
    const int failed = TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    if (style.outlinePixels > 0) TTF_SetFontOutline(font, 0);
    return failed == 0 ? width : 0;
}

}  // namespace engine::sdl
