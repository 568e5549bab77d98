/*
 * Runs frames over a single process-wide state: back end, world context, geometry batch, interface
 * pass and counters. Render collects and prepares the world, paints the sky or a clear around what
 * the world covers, then sends the world and the interface through the same batch, flushes it and
 * ends the frame. The Init calls and Resize also pass the back end's size on to Screen.
 */
#include "engine/render/Renderer.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/sdl/SdlImagePng.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace engine {
namespace {

struct RendererState {
    std::unique_ptr<RenderBackend> backend;
    RenderContext world;
    GeometryBatch batch;
    Renderer::InterfacePass interface;
    RenderStats stats;
};

RendererState& State() {
    static RendererState state;
    return state;
}

bool Adopt(std::unique_ptr<RenderBackend> backend) {
    RendererState& s = State();
    s.backend = std::move(backend);
    // A null back end has already been stored here, so after a failed Init IsReady is false and
    // Screen keeps its old size.
    if (!s.backend) return false;
    Screen::SetSize(s.backend->Width(), s.backend->Height());
    return true;
}

// Paints the sky, which is opaque and covers the whole picture, so nothing needs clearing
// under it, leaving out what `covered` says the world paints over; false when there is none.
bool PaintSky(RenderBackend& backend, const CoverageMask* covered) {
    Color top, bottom;
    if (!RenderSettings::GetSkyColors(top, bottom)) return false;
    // Alpha is forced to 1 because a true return makes Render skip the clear; a translucent colour
    // would let old pixels show through.
    backend.DrawVerticalGradient(top.WithAlpha(1.0f), bottom.WithAlpha(1.0f), covered);
    return true;
}

void CollectWorld(RenderContext& world) {
    WorldDrawable::ForEachEnabled([&world](const WorldDrawable& drawable) { drawable.Collect(world); });
}

}  // namespace

bool Renderer::InitWindow(void* sdlWindow) {
    // The old back end goes before the new one is created, so a failed Init does not fall back to
    // it.
    Shutdown();
    return Adopt(sdl::CreateWindowBackend(sdlWindow));
}

bool Renderer::InitHeadless(int width, int height) {
    Shutdown();
    return Adopt(sdl::CreateHeadlessBackend(width, height));
}

void Renderer::SetInterfacePass(InterfacePass pass) { State().interface = std::move(pass); }

bool Renderer::IsReady() { return State().backend != nullptr; }

void Renderer::Resize(int width, int height) {
    RendererState& s = State();
    if (!s.backend) return;
    s.backend->Resize(width, height);
    Screen::SetSize(s.backend->Width(), s.backend->Height());
}

void Renderer::Render() {
    RendererState& s = State();
    if (!s.backend) return;
    RenderBackend& backend = *s.backend;
    const Camera* camera = Camera::Main();
    // The back end's count keeps running across frames, so it is noted before any painting: 1000
    // here and 1600 at the end give 600 for this frame.
    const uint64_t pixelsBefore = backend.PixelsWritten();
    s.stats = {};
    // The world is sorted first, so the sky leaves out what the world paints over.
    if (camera) {
        s.world.Begin(CameraView(*camera, backend.Width(), backend.Height()), backend);
        CollectWorld(s.world);
        s.world.Prepare();
    }
    // Without a camera the world context was not refilled this frame, so its mask is not used and
    // the whole picture is painted.
    if (!PaintSky(backend, camera ? s.world.Covered() : nullptr)) {
        backend.Clear(camera ? camera->backgroundColor : Color::Black(), camera ? s.world.Covered() : nullptr);
    }
    s.batch.Begin(backend);
    if (camera) {
        s.world.Draw(s.batch);
        s.stats.worldItems = s.world.ItemCount();
        s.stats.spriteDraws = s.world.SpriteDraws();
        s.stats.hiddenSprites = s.world.HiddenCount();
    }
    if (s.interface) s.interface(backend, s.batch);
    // Geometry still queued is drawn here, so the counters are read after it and EndFrame comes
    // last.
    s.batch.Flush();
    s.stats.drawCalls = s.batch.DrawCalls();
    s.stats.vertices = s.batch.Vertices();
    s.stats.pixels = backend.PixelsWritten() - pixelsBefore;
    backend.EndFrame();
}

std::vector<uint8_t> Renderer::ReadPixels() {
    RendererState& s = State();
    return s.backend ? s.backend->ReadPixels() : std::vector<uint8_t>{};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    RendererState& s = State();
    if (!s.backend) {
        Log::Error("No screenshot {0}: the renderer is not running", path.string());
        return false;
    }
    const std::vector<uint8_t> pixels = s.backend->ReadPixels();
#if defined(__EMSCRIPTEN__)
    // A page cannot write the player's files: the picture stays in the page's memory.
    Log::Error("Screenshot {0} is kept in the page's memory only: a browser writes no files", path.string());
#endif
    return sdl::SavePng(path, s.backend->Width(), s.backend->Height(), pixels);
}

int Renderer::Width() { return State().backend ? State().backend->Width() : 0; }
int Renderer::Height() { return State().backend ? State().backend->Height() : 0; }
RenderStats Renderer::LastFrameStats() { return State().stats; }

RenderBackend* Renderer::Backend() { return State().backend.get(); }

void Renderer::SetHideCovered(bool hide) { State().world.SetHideCovered(hide); }

void Renderer::Shutdown() { State().backend.reset(); }

}  // namespace engine
