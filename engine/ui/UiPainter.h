#pragma once

#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

class GeometryBatch;
class ParticleSystem;
class RenderBackend;
class Text;

// Draws the interface over the 3D picture: every root canvas in its draw order (UiDrawList),
// images (sprite or plain colour, simple or filled horizontally, vertically or radially) and
// text, with CanvasGroup alpha; particle systems under a canvas are drawn after that canvas's
// widgets, in screen pixels.
class UiPainter {
public:
    // Makes the renderer draw the interface with a painter of this class, and leave particle
    // systems under a canvas to it (engine start-up).
    static void Install();
    // Lays out and draws the interface for a target of backend.Width() x backend.Height().
    void Paint(RenderBackend& backend, GeometryBatch& batch);
    // The screen rectangle (pixels, origin bottom left, before any rotation) that the glyphs
    // of `label` cover when it is laid out in `screenRect` on a canvas of `scaleFactor`, as
    // the interface draws it (shrunk to fit where the label asks); empty when nothing shows
    // or the renderer is not running.
    static Rect LabelInkRect(const Text& label, const Rect& screenRect, float scaleFactor);

private:
    void PaintImage(const UiDrawItem& item, RenderBackend& backend, GeometryBatch& batch) const;
    void PaintText(const UiDrawItem& item, float scaleFactor, RenderBackend& backend, GeometryBatch& batch) const;
    void PaintCanvasParticles(const Canvas* canvas, GeometryBatch& batch, RenderBackend& backend) const;

    UiDrawList list_;
    std::vector<ParticleSystem*> canvasParticles_;
};

}  // namespace engine
