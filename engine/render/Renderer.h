#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class GeometryBatch;
class RenderBackend;

// Numbers of the last rendered frame (benchmarks and tools).
struct RenderStats {
    // World shapes painted (sprite rectangles, mesh faces, text lines, particles, shadows).
    int worldItems = 0;
    // Calls made to the back end's geometry drawing, and the vertices they carried.
    int drawCalls = 0;
    int vertices = 0;
    // Sprites the back end drew itself, without vertices (software targets), and those of
    // them left out because nearer sprites hid every pixel.
    int spriteDraws = 0;
    int hiddenSprites = 0;
    // Pixels written: the back end's own drawing and the area of what it handed to SDL.
    uint64_t pixels = 0;
};

// The rendering service: draws the scene from Camera::Main() (sky, then the world back to
// front, then the interface canvases) into a window or an off-screen surface. One instance
// for the process, on the main thread. Every call before an Init or after Shutdown does
// nothing (and returns empty values).
class Renderer {
public:
    // Draws into the app's window; `sdlWindow` is its SDL_Window*, which must outlive the
    // renderer. Sets the Screen size to the window's drawable size. False (logged) on failure.
    static bool InitWindow(void* sdlWindow);
    // Draws into an off-screen picture of `width` x `height` pixels (tests, bots, headless
    // runs); sets the Screen size to it. False (logged) on failure.
    static bool InitHeadless(int width, int height);
    static bool IsReady();
    // Draws the interface over the 3D picture, every frame; the ui module sets it at the
    // engine's start-up (UiPainter::Install). Without one no interface is drawn. Shutdown keeps it.
    using InterfacePass = std::function<void(RenderBackend& backend, GeometryBatch& batch)>;
    static void SetInterfacePass(InterfacePass pass);
    // The window's drawable area or the off-screen picture changed to `width` x `height`
    // pixels; the Screen size follows.
    static void Resize(int width, int height);
    // Draws one frame (the frame loop's rendering step) and shows it in the window.
    static void Render();
    // The last frame's pixels: rows top to bottom, 4 bytes (r, g, b, a) a pixel; empty when
    // not initialised.
    static std::vector<uint8_t> ReadPixels();
    // Writes the last frame to a PNG file; false (logged) when it cannot.
    static bool SaveScreenshot(const std::filesystem::path& path);
    static int Width();
    static int Height();
    static RenderStats LastFrameStats();
    // The running back end, for tools that lay text out as the interface draws it; null when
    // not initialised.
    static RenderBackend* Backend();
    // Whether sprites the back end draws itself leave out what nearer opaque sprites hide (on
    // by default). Off, every sprite is painted whole: the same picture, for comparing.
    static void SetHideCovered(bool hide);
    // Releases the back end and its textures; Init may be called again.
    static void Shutdown();
};

}  // namespace engine
