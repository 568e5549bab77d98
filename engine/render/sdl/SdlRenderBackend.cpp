#include "engine/render/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/render/sdl/SpriteAtlas.h"
#include "engine/render/sdl/TextSurface.h"

namespace engine::sdl {
namespace {

static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Text textures not drawn for this many frames are dropped.
constexpr long kTextFramesKept = 90;

std::string TextKey(const std::string& text, const TextStyle& s) {
    std::string key = text;
    key.push_back('\0');
    const int numbers[] = {s.pixelSize, s.bold ? 1 : 0, s.r, s.g, s.b, s.outlinePixels, s.outlineR, s.outlineG, s.outlineB};
    for (int n : numbers) key += std::to_string(n) + ',';
    return key;
}

SDL_Texture* UploadRgba(SDL_Renderer* renderer, int width, int height, const void* pixels, int pitch) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

class SdlRenderBackend final : public RenderBackend {
public:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
        : renderer_(renderer), window_(window), surface_(surface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        MakeAtlas();
        RefreshSize();
    }

    ~SdlRenderBackend() override {
        DropTextures();
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Resize(int width, int height) override {
        if (window_) {
            RefreshSize();
            return;
        }
        // Headless: textures belong to the renderer, which is rebuilt on the new surface.
        DropTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        MakeAtlas();
        RefreshSize();
    }

    void Clear(Color c) override {
        SDL_SetRenderDrawColor(renderer_, Color::ChannelToByte(c.r), Color::ChannelToByte(c.g), Color::ChannelToByte(c.b), 255);
        SDL_RenderClear(renderer_);
    }

    SpriteImage SpriteTexture(const Sprite& sprite) override { return atlas_->Get(sprite); }

    TextImage TextTexture(const std::string& text, const TextStyle& style) override {
        const std::string key = TextKey(text, style);
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.lastUsed = frame_;
            return it->second.image;
        }
        TextEntry entry;
        entry.lastUsed = frame_;
        if (SDL_Surface* surface = RenderTextSurface(text, style)) {
            SDL_LockSurface(surface);
            entry.texture = UploadRgba(renderer_, surface->w, surface->h, surface->pixels, surface->pitch);
            SDL_UnlockSurface(surface);
            if (entry.texture) {
                entry.image = {NextId(), surface->w, surface->h};
                textures_[entry.image.texture] = entry.texture;
            }
            SDL_FreeSurface(surface);
        }
        return texts_.emplace(key, entry).first->second.image;
    }

    void DrawGeometry(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override {
        SDL_Texture* sdlTexture = nullptr;
        if (texture) {
            const auto it = textures_.find(texture);
            if (it == textures_.end() || !it->second) return;
            sdlTexture = it->second;
        }
        SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                           indexCount);
    }

    void EndFrame() override {
        if (window_) SDL_RenderPresent(renderer_);
        else SDL_RenderFlush(renderer_);
        ++frame_;
        DropStaleTexts();
        if (frame_ % 120 == 0) atlas_->DropDead([this](TextureId id) { textures_.erase(id); });
    }

    std::vector<uint8_t> ReadPixels() override {
        std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        SDL_RenderFlush(renderer_);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
            Log::Error("Reading the picture failed: {0}", SDL_GetError());
        }
        return pixels;
    }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        TextImage image;
        long lastUsed = 0;
    };

    TextureId NextId() { return ++lastId_; }

    void RefreshSize() {
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        width_ = std::max(w, 1);
        height_ = std::max(h, 1);
    }

    void DropStaleTexts() {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastUsed > kTextFramesKept) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                textures_.erase(it->second.image.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void MakeAtlas() {
        atlas_ = std::make_unique<SpriteAtlas>(renderer_, [this](SDL_Texture* texture) {
            const TextureId id = NextId();
            textures_[id] = texture;
            return id;
        });
    }

    void DropTextures() {
        atlas_.reset();
        for (auto& [key, entry] : texts_) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        }
        texts_.clear();
        textures_.clear();
    }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 1;
    int height_ = 1;
    long frame_ = 0;
    TextureId lastId_ = 0;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) {
        Log::Error("The renderer needs a window");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("No SDL renderer for the window: {0}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, window, nullptr);
}

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("No off-screen surface: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("No software renderer: {0}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, nullptr, surface);
}

}  // namespace engine::sdl
