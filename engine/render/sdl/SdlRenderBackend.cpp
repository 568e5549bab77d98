/*
 * Implements the render backend over an SDL renderer that draws into a window or an off-screen
 * surface. Callers obtain sprite and text images by id, then pass triangles naming those ids;
 * DrawGeometry sends each batch to SDL, to the sized copies or to direct row fills, depending on
 * how the image is held. Direct writes to the surface go round SDL's command queue, so the
 * renderer is flushed before them to keep the painting order. EndFrame moves the frame counter on,
 * by which unused text lines age. Textures belong to one renderer and are dropped before it is
 * destroyed.
 */
#include "engine/render/sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/render/TriangleSpans.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/render/sdl/SizedSpriteCopies.h"
#include "engine/render/sdl/SpriteAtlas.h"
#include "engine/render/sdl/TextSurface.h"
#include "engine/render/sdl/TextureUpload.h"

namespace engine::sdl {
namespace {

// Vertex arrays are handed to SDL by reinterpret_cast, so both layouts have to agree. A change to
// RenderVertex that moves the colour or the texture coordinates stops the build here instead of
// garbling the picture.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

// The off-screen surface's format: the software renderer's own, which SDL blits fastest.
constexpr Uint32 kHeadlessFormat = SDL_PIXELFORMAT_ARGB8888;

// Text textures not drawn for this many frames are dropped.
constexpr long kTextFramesKept = 90;
// Memory kept for sprite copies made at their drawn size (software renderer only): a crowd
// of a dozen characters at every size between the horizon and the camera needs about 6 MiB.
constexpr size_t kScaledCopyBytes = size_t{32} << 20;
// A copy larger than this share of the bound is not made; the sprite is scaled as it is drawn.
constexpr size_t kLargestScaledCopy = kScaledCopyBytes / 8;

// The separators keep neighbouring values apart: red 1 and green 12 give "1,12,", red 11 and green
// 2 give "11,2,", where bare digits would read "112" for both. A style field that changes the
// picture has to be in this list, or two styles would share one cached texture.
std::string TextKey(const std::string& text, const TextStyle& s) {
    std::string key = text;
    key.push_back('\0');
    const int numbers[] = {s.pixelSize,     s.bold ? 1 : 0, s.r,        s.g,       s.b,
                           s.outlinePixels, s.outlineR,     s.outlineG, s.outlineB};
    for (int n : numbers) key += std::to_string(n) + ',';
    return key;
}

// A failed query counts as not software, so no sized copies are made and triangles go to SDL.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Opaque RGBA pixels of a vertical gradient: the top row `top`, the bottom row `bottom`.
std::vector<uint8_t> GradientPixels(int width, int height, Color top, Color bottom) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 puts the last row exactly on `bottom`: of 5 rows, row 2 gets 2 /
        // 4 = 0.5 and row 4 gets 1. A single row would divide by zero, so it takes the top colour.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const uint8_t rgba[4] = {Color::ChannelToByte(top.r + (bottom.r - top.r) * t),
                                 Color::ChannelToByte(top.g + (bottom.g - top.g) * t),
                                 Color::ChannelToByte(top.b + (bottom.b - top.b) * t), 255};
        uint8_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x) std::copy(rgba, rgba + 4, row + static_cast<size_t>(x) * 4);
    }
    return pixels;
}

// Owns the renderer and the surface, but not the window. The two factory functions set either the
// window or the surface, and a null window_ is what marks the backend as off screen.
class SdlRenderBackend final : public RenderBackend {
public:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
        : renderer_(renderer), window_(window), surface_(surface) {
        AdoptRenderer();
    }

    // The order matters: textures go before their renderer, and the renderer before the surface it
    // draws on.
    ~SdlRenderBackend() override {
        DropTextures();
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // With a window the arguments are ignored and the size is asked from the renderer. Off screen
    // every image id handed out earlier becomes invalid; lastId_ keeps counting, so an old id
    // cannot come to mean a new image.
    void Resize(int width, int height) override {
        if (window_) {
            RefreshSize();
            return;
        }
        // Headless: textures belong to the renderer, which is rebuilt on the new surface.
        DropTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kHeadlessFormat);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        AdoptRenderer();
    }

    // With a usable mask the covered pixels keep their old contents, so the caller has to paint
    // them itself. The colour's alpha is ignored and the result is opaque.
    void Clear(Color c, const CoverageMask* covered) override {
        const Uint8 r = Color::ChannelToByte(c.r), g = Color::ChannelToByte(c.g), b = Color::ChannelToByte(c.b);
        if (!Masks(covered)) {
            SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
            SDL_RenderClear(renderer_);
            pixelsWritten_ += static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
            return;
        }
        const uint32_t pixel = SDL_MapRGBA(surface_->format, r, g, b, 255);
        FillUncovered(*covered, [pixel](int) { return pixel; });
    }

    SpriteImage SpriteTexture(const Sprite& sprite) override { return atlas_->Get(sprite); }

    // Falls back to the atlas image whenever a scaled copy is impossible or not worthwhile, so the
    // caller must go by the returned image and not assume the size it asked for. The limit is 32
    // MiB / 8 = 4 MiB, at 4 bytes a pixel: 1024 x 1024 is still copied, 1025 x 1024 is not.
    SpriteImage SizedSpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight, bool mirrored) override {
        pixelWidth = std::max(pixelWidth, 1);
        pixelHeight = std::max(pixelHeight, 1);
        const size_t bytes = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 4;
        const bool atOwnSize = pixelWidth == sprite.Width() && pixelHeight == sprite.Height() && !mirrored;
        if (!copies_ || atOwnSize || bytes > kLargestScaledCopy || sprite.Width() <= 0 || sprite.Height() <= 0) {
            return atlas_->Get(sprite);
        }
        const SpriteImage copy = copies_->Get(sprite, pixelWidth, pixelHeight, mirrored, frame_);
        return copy.texture ? copy : atlas_->Get(sprite);
    }

    // The gradient texture is reused until the output size or either colour changes. Off screen,
    // one ready-made pixel per row is kept beside it for fills that leave out the covered part.
    void DrawVerticalGradient(Color top, Color bottom, const CoverageMask* covered) override {
        const bool stale = !gradient_.texture || gradient_.width != width_ || gradient_.height != height_ ||
                           !(gradient_.top == top) || !(gradient_.bottom == bottom);
        if (stale) {
            if (gradient_.texture) SDL_DestroyTexture(gradient_.texture);
            gradient_ = {CreateBlendedTexture(renderer_, format_, width_, height_), width_, height_, top, bottom, {}};
            // The texture stays null here, so the next call finds the gradient stale and tries
            // again.
            if (!gradient_.texture) return;
            // The picture is opaque and fills the whole target, so it replaces what is there and
            // needs no blending.
            SDL_SetTextureBlendMode(gradient_.texture, SDL_BLENDMODE_NONE);
            const std::vector<uint8_t> rgba = GradientPixels(width_, height_, top, bottom);
            UpdateFromRgba(gradient_.texture, nullptr, rgba.data(), width_ * 4);
            if (DrawsOnSurface()) {
                gradient_.rows.resize(static_cast<size_t>(height_));
                for (int y = 0; y < height_; ++y) {
                    const uint8_t* p = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4];
                    // The first pixel stands for its whole row, as the gradient only changes from
                    // row to row.
                    gradient_.rows[static_cast<size_t>(y)] = SDL_MapRGBA(surface_->format, p[0], p[1], p[2], 255);
                }
            }
        }
        if (!Masks(covered)) {
            SDL_RenderCopy(renderer_, gradient_.texture, nullptr, nullptr);
            pixelsWritten_ += static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
            return;
        }
        // Every pixel of a row has the row's colour, so the open stretches are plain fills.
        FillUncovered(*covered, [this](int y) { return gradient_.rows[static_cast<size_t>(y)]; });
    }

    bool FillsRuns() const override { return DrawsOnSurface(); }

    // Runs are half open: x0 = 3 and x1 = 7 write the 4 pixels 3 to 6. Nothing is clipped here, so
    // each run has to lie inside the surface. Pixels are replaced, alpha included, not blended.
    void FillRuns(const uint8_t rgba[4], const SpanImage::Piece* runs, int count) override {
        if (!DrawsOnSurface()) return;
        SDL_RenderFlush(renderer_);
        const uint32_t pixel = SDL_MapRGBA(surface_->format, rgba[0], rgba[1], rgba[2], rgba[3]);
        for (int i = 0; i < count; ++i) {
            uint32_t* row = SurfaceRow(runs[i].y);
            std::fill(row + runs[i].x0, row + runs[i].x1, pixel);
            pixelsWritten_ += static_cast<uint64_t>(runs[i].x1 - runs[i].x0);
        }
    }

    // A hit renews the entry's age, which keeps lines drawn in every frame alive. A line that
    // could not be rendered is stored as well, with a default image, so it is not tried again
    // until the entry has aged out.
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
            entry.texture = CreateBlendedTexture(renderer_, format_, surface->w, surface->h);
            UpdateFromRgba(entry.texture, nullptr, surface->pixels, surface->pitch);
            SDL_UnlockSurface(surface);
            if (entry.texture) {
                entry.image = {NextId(), surface->w, surface->h};
                textures_[entry.image.texture] = entry.texture;
                // Runs and pieces keep their places in 16 bits, far beyond any line of text.
                if (DrawsOnSurface() && surface->w <= INT16_MAX && surface->h <= INT16_MAX) {
                    // The runs share the texture's id: DrawTextQuads copies from the runs where it
                    // can and takes the texture from textures_ for the other quads.
                    textSpans_.emplace(entry.image.texture, SpanImage(static_cast<const uint8_t*>(surface->pixels),
                                                                      surface->w, surface->h, surface->pitch));
                }
            }
            SDL_FreeSurface(surface);
        }
        return texts_.emplace(key, entry).first->second.image;
    }

    int TextWidth(const std::string& text, const TextStyle& style) override { return MeasureTextWidth(text, style); }

    // The kind of image decides the path, tried in this order: copies kept for the surface, text
    // with runs, then plain SDL textures. Id 0 means untextured triangles.
    void DrawGeometry(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                      int indexCount, bool blend) override {
        SDL_Texture* sdlTexture = nullptr;
        if (texture && copies_ && copies_->IsSurfaceCopy(texture)) {
            pixelsWritten_ += static_cast<uint64_t>(copies_->Blit(texture, vertices, vertexCount));
            return;
        }
        if (texture) {
            if (const auto text = textSpans_.find(texture); text != textSpans_.end()) {
                DrawTextQuads(texture, text->second, vertices, vertexCount, indices, indexCount);
                return;
            }
            const auto it = textures_.find(texture);
            // Atlas and text textures are listed in textures_, while sized copies held as SDL
            // textures are known to copies_ alone. An id found in neither draws nothing.
            sdlTexture = it != textures_.end() ? it->second : copies_ ? copies_->Texture(texture) : nullptr;
            if (!sdlTexture) return;
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // copies_ exists only for a software renderer, so it also serves as the test for one
            // here.
            if (!blend && copies_) {
                FillOpaqueTriangles(vertices, indices, indexCount);
                return;
            }
        }
        SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                           indexCount);
        // This count is an estimate from the corner positions, so parts beyond the edge of the
        // target are counted too.
        for (int i = 0; i + 2 < indexCount; i += 3) {
            pixelsWritten_ += TriangleArea(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        }
    }

    void DrawSpanImage(const SpanImage& image, int x, int y, const uint8_t tint[4], const SpanImage::Piece* pieces,
                       int pieceCount) override {
        if (copies_) pixelsWritten_ += static_cast<uint64_t>(copies_->Draw(image, x, y, tint, pieces, pieceCount));
    }

    uint64_t PixelsWritten() const override { return pixelsWritten_; }

    // Off screen there is nothing to present, but queued commands still have to reach the surface.
    // The counter moves before the stale texts are dropped, so ages are measured against the new
    // frame number.
    void EndFrame() override {
        if (window_) SDL_RenderPresent(renderer_);
        else SDL_RenderFlush(renderer_);
        ++frame_;
        DropStaleTexts();
        if (frame_ % 120 == 0) {
            // Ids the atlas reports are taken out of textures_ as well, so DrawGeometry skips them
            // instead of using a pointer to a dropped texture.
            atlas_->DropDead([this](TextureId id) { textures_.erase(id); });
            if (copies_) copies_->DropDead();
        }
    }

    // RGBA32 means the bytes r, g, b, a in memory order on any machine, whatever the target's own
    // format. The result has its full size even when reading fails.
    std::vector<uint8_t> ReadPixels() override {
        std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        SDL_RenderFlush(renderer_);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
            Log::Error("Reading the picture failed: {0}", SDL_GetError());
        }
        return pixels;
    }

private:
    // `lastUsed` is the number of the frame that last asked for the line; `texture` is null when
    // the line could not be made.
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        TextImage image;
        long lastUsed = 0;
    };

    // The size and colours are those the texture was built for, and are compared with each new
    // request.
    struct Gradient {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Color top, bottom;
        std::vector<uint32_t> rows;  // each row's pixel, when drawn on the surface
    };

    // Off screen, the surface is drawn on directly (with ordinary stores) where that is faster.
    bool DrawsOnSurface() const { return !window_ && surface_ && surface_->format->BytesPerPixel == 4; }
    // True when the pixels `covered` holds can be left out of a fill of the whole surface.
    bool Masks(const CoverageMask* covered) const {
        // The mask is looked up by pixel position, so its size has to match exactly. A null mask
        // or one of another size leads to a fill of the whole surface.
        return covered && DrawsOnSurface() && covered->Width() == width_ && covered->Height() == height_;
    }
    // Fills every pixel `covered` leaves open, row y with the pixel `rowPixel(y)`.
    template <typename RowPixel>
    void FillUncovered(const CoverageMask& covered, RowPixel rowPixel) {
        // Commands still queued would otherwise run after these stores and paint over them.
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < height_; ++y) {
            uint32_t* row = SurfaceRow(y);
            const uint32_t pixel = rowPixel(y);
            covered.ForEachUncovered(y, 0, width_, [&](int x0, int x1) {
                std::fill(row + x0, row + x1, pixel);
                pixelsWritten_ += static_cast<uint64_t>(x1 - x0);
            });
        }
    }
    // The pitch is in bytes and may be larger than the row's pixels need, so the offset is taken
    // on a byte pointer before the cast. The caller has to make sure of 4 bytes a pixel, which
    // DrawsOnSurface checks.
    uint32_t* SurfaceRow(int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                           static_cast<ptrdiff_t>(y) * surface_->pitch);
    }

    // Counts before returning, so the first id is 1 and 0 stays free for "no texture". Atlas, text
    // and sized copies all draw from this one counter, so an id names one image across all of
    // them.
    TextureId NextId() { return ++lastId_; }

    // Sets up everything that depends on the renderer, for the constructor and for Resize. The
    // format has to be known first, since both the copies and the atlas are created with it.
    void AdoptRenderer() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        format_ = NativeTextureFormat(renderer_);
        copies_.reset();
        if (IsSoftware(renderer_)) {
            // Off screen the copies go straight onto the surface; a window's target is SDL's own.
            copies_ = std::make_unique<SizedSpriteCopies>(renderer_, window_ ? nullptr : surface_, format_,
                                                          kScaledCopyBytes, [this] { return NextId(); });
        }
        MakeAtlas();
        RefreshSize();
    }

    // Text lines drawn at their own size, as the interface draws them, are copied from the
    // line's runs; a quad scaled, turned or cut is left to SDL. The batch hands each quad over
    // as the fan (0, 1, 2), (0, 2, 3) of its corners from the top left round.
    void DrawTextQuads(TextureId id, const SpanImage& image, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
        // Allows for rounding in the corner positions; a hundredth of a pixel cannot hide a real
        // change of size.
        const auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
        // Quads left to SDL go over in one call, before any quad copied after them.
        fallback_.clear();
        const auto sendFallback = [&] {
            const auto it = textures_.find(id);
            if (fallback_.empty() || it == textures_.end()) return;
            SDL_RenderGeometry(renderer_, it->second, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                               fallback_.data(), static_cast<int>(fallback_.size()));
            fallback_.clear();
        };
        // Six indices make one quad. For 0, 1, 2, 0, 2, 3 the shared corners are q[3] = q[0] and
        // q[4] = q[2], and q[5] = 3 is the fourth corner, bottom left.
        for (int i = 0; i + 5 < indexCount; i += 6) {
            const int* q = indices + i;
            const RenderVertex& a = vertices[q[0]];
            const RenderVertex& b = vertices[q[1]];
            const RenderVertex& c = vertices[q[2]];
            const RenderVertex& d = vertices[q[5]];
            const bool fan = q[3] == q[0] && q[4] == q[2];
            // Level top and bottom edges and upright sides rule out turned quads, and the signed
            // differences also rule out flipped ones, whose width or height comes out negative.
            const bool atOwnSize = fan && near(a.y, b.y) && near(b.x, c.x) && near(c.y, d.y) && near(d.x, a.x) &&
                                   near(b.x - a.x, static_cast<float>(image.Width())) &&
                                   near(d.y - a.y, static_cast<float>(image.Height()));
            // The quad has to show the whole image, and one tint has to serve for all of it,
            // because the copy takes neither a part by texture coordinates nor a colour per
            // corner.
            const bool plainUv = near(a.u, 0) && near(a.v, 0) && near(c.u, 1) && near(c.v, 1);
            const bool oneColour = a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
            if (atOwnSize && plainUv && oneColour && copies_) {
                sendFallback();
                const uint8_t tint[4] = {a.r, a.g, a.b, a.a};
                // Adding a half and taking the floor rounds to the nearest pixel on both sides of
                // zero: 10.4 gives 10, 10.5 gives 11 and -0.6 gives -1, where a plain cast would
                // give 0.
                pixelsWritten_ +=
                    static_cast<uint64_t>(copies_->Draw(image, static_cast<int>(std::floor(a.x + 0.5f)),
                                                        static_cast<int>(std::floor(a.y + 0.5f)), tint, nullptr, 0));
                continue;
            }
            // The indices are kept as they are, since sendFallback passes the same full vertex
            // array along with them.
            fallback_.insert(fallback_.end(), q, q + 6);
            pixelsWritten_ += TriangleArea(a, b, c) + TriangleArea(a, c, d);
        }
        sendFallback();
    }

    // The pixels a triangle covers, near enough for counting.
    static uint64_t TriangleArea(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
        // The cross product of two sides is twice the signed area: (0,0), (10,0), (0,4) give 10 *
        // 4 - 0 * 0 = 40, so 20 pixels. The sign depends only on the winding and is dropped.
        const float doubled = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        return static_cast<uint64_t>(std::abs(doubled) * 0.5f);
    }

    // Fills row runs of one colour (r, g, b, a from the top byte down) straight into the
    // off-screen surface with ordinary stores, after what the renderer queued: SDL's own fill
    // uses stores that pass the cache by, and the sprites blended next read those rows back.
    void FillRunsOnSurface(uint32_t colour) {
        SDL_RenderFlush(renderer_);
        const uint32_t pixel =
            SDL_MapRGBA(surface_->format, static_cast<Uint8>(colour >> 24), static_cast<Uint8>(colour >> 16),
                        static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
        for (const SDL_Rect& run : runs_) {
            uint32_t* row = SurfaceRow(run.y) + run.x;
            std::fill(row, row + run.w, pixel);
            pixelsWritten_ += static_cast<uint64_t>(run.w);
        }
    }

    // SDL's software triangle filler tests every pixel of a triangle's bounding box, which for
    // the long road and wall faces is most of the screen: opaque triangles of one colour are
    // filled as row runs instead, in order with the others.
    void FillOpaqueTriangles(const RenderVertex* vertices, const int* indices, int indexCount) {
        // Neighbouring triangles of one colour collect in runs_ and are filled together; a change
        // of colour sends the batch off first. The starting colour of 0 is harmless, because
        // flushing an empty list does nothing.
        runs_.clear();
        uint32_t runColour = 0;
        const auto flushRuns = [&] {
            if (runs_.empty()) return;
            if (DrawsOnSurface()) {
                FillRunsOnSurface(runColour);
                runs_.clear();
                return;
            }
            const auto channel = [runColour](int shift) { return static_cast<Uint8>((runColour >> shift) & 0xff); };
            // For a software renderer on a window. DrawGeometry has already switched blending off,
            // so these rectangles replace the pixels below them, as the direct fills do.
            SDL_SetRenderDrawColor(renderer_, channel(24), channel(16), channel(8), channel(0));
            SDL_RenderFillRects(renderer_, runs_.data(), static_cast<int>(runs_.size()));
            for (const SDL_Rect& run : runs_) pixelsWritten_ += static_cast<uint64_t>(run.w);
            runs_.clear();
        };
        // Packs red into the top byte and alpha into the lowest: 1, 2, 3, 255 becomes 0x010203ff.
        // The flush code unpacks with the same shifts.
        const auto colourOf = [](const RenderVertex& v) {
            return (uint32_t{v.r} << 24) | (uint32_t{v.g} << 16) | (uint32_t{v.b} << 8) | v.a;
        };
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const RenderVertex& a = vertices[indices[i]];
            const RenderVertex& b = vertices[indices[i + 1]];
            const RenderVertex& c = vertices[indices[i + 2]];
            const uint32_t colour = colourOf(a);
            // Corners of different colours need blending across the face, which row runs cannot
            // give. Earlier runs go out first, so this triangle lands on top of them.
            if (colour != colourOf(b) || colour != colourOf(c)) {
                flushRuns();
                const RenderVertex corners[3] = {a, b, c};
                SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(corners), 3, nullptr, 0);
                pixelsWritten_ += TriangleArea(a, b, c);
                continue;
            }
            if (colour != runColour) flushRuns();
            runColour = colour;
            TriangleSpans::ForEachRun({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, width_, height_,
                                      [this](int y, int x0, int x1) {
                                          // A run in row 4 from 3 up to but not including 7
                                          // becomes the rectangle {3, 4, 4, 1}: x, y, width,
                                          // height.
                                          runs_.push_back({x0, y, x1 - x0, 1});
                                      });
        }
        flushRuns();
    }

    // Takes the size in output pixels, which can differ from the window's size on high-density
    // displays. Both sides are kept at 1 or more, so pixel buffers are never empty.
    void RefreshSize() {
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        width_ = std::max(w, 1);
        height_ = std::max(h, 1);
    }

    void DropStaleTexts() {
        for (auto it = texts_.begin(); it != texts_.end();) {
            // A line last used in frame 10 survives frame 100 (age 90) and goes in frame 101 (age
            // 91).
            if (frame_ - it->second.lastUsed > kTextFramesKept) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                // Both lookups read the id from the entry, so they have to come before the entry
                // itself is erased.
                textures_.erase(it->second.image.texture);
                textSpans_.erase(it->second.image.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Each texture the atlas makes is entered in textures_ under a new id, which is how
    // DrawGeometry finds it later.
    void MakeAtlas() {
        atlas_ = std::make_unique<SpriteAtlas>(renderer_, format_, [this](SDL_Texture* texture) {
            const TextureId id = NextId();
            textures_[id] = texture;
            return id;
        });
    }

    // Has to run while the renderer still exists. Afterwards copies_ and atlas_ are null, so
    // nothing may be drawn until AdoptRenderer has built them again.
    void DropTextures() {
        copies_.reset();
        if (gradient_.texture) SDL_DestroyTexture(gradient_.texture);
        gradient_ = {};
        atlas_.reset();
        for (auto& [key, entry] : texts_) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        }
        texts_.clear();
        textSpans_.clear();
        // This map holds plain pointers; clearing it destroys no texture.
        textures_.clear();
    }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 1;
    int height_ = 1;
    long frame_ = 0;
    // A running total over the backend's life, not per frame: a caller who wants one frame's count
    // takes the difference of two readings.
    uint64_t pixelsWritten_ = 0;
    TextureId lastId_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
    Gradient gradient_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unique_ptr<SizedSpriteCopies> copies_;           // software renderers only
    std::unordered_map<TextureId, SpanImage> textSpans_;  // text lines' runs, off screen only
    std::vector<int> fallback_;                           // DrawTextQuads' quads for SDL, kept to reuse
    std::vector<SDL_Rect> runs_;                          // FillOpaqueTriangles' rows, kept to reuse
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) {
        Log::Error("The renderer needs a window");
        return nullptr;
    }
    // Waits for the display's refresh when accelerated; the software fallback below asks for no
    // such wait. The window must outlive the backend, which keeps the pointer.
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
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kHeadlessFormat);
    if (!surface) {
        Log::Error("No off-screen surface: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("No software renderer: {0}", SDL_GetError());
        // A software renderer does not own its surface, so it is freed here by hand. On success
        // the backend takes over both.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, nullptr, surface);
}

}  // namespace engine::sdl
