#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class Image;
class Text;
class Transform;

// One graphic to draw, in screen pixels. The pointers stay valid until the end of the frame
// (objects are only removed at the end of a frame).
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    Graphic::Kind kind = Graphic::Kind::Image;
    // Axis-aligned screen rectangle of the unrotated widget, pixels, origin bottom left.
    Rect screenRect;
    // The rectangle in the widget's own space (pivot at the origin, reference pixels); its
    // corners through the graphic's Transform are the exact (rotated) quad on screen.
    Rect localRect;
    // Rotation about the rectangle's pivot, degrees counter-clockwise on a y-up screen (the z
    // angle of the graphic's world rotation; 0 for unturned widgets).
    float rotationDegrees = 0.0f;
    // Pivot of the rectangle on screen, pixels (the centre of rotation).
    Vector2 screenPivot;
    // The widget's world scale, x and y, its root canvas's scale factor included: text is laid
    // out at its font size and then drawn at this scale about the pivot.
    Vector2 lossyScale{1.0f, 1.0f};
    // Product of the alphas of every CanvasGroup above it; multiply with the colour's alpha.
    float groupAlpha = 1.0f;
    // Multiplied into the graphic's colour: a button's state tint on its own graphics, and
    // while a button is held, its pressed tint on everything under it too (a button's label
    // and face darken with it); white otherwise.
    Color tint = Color::White();
    // Pointer may hit it: a raycast target under groups that all block raycasts, alpha > 0.
    bool hittable = false;
    // Every CanvasGroup above allows interaction.
    bool groupsInteractable = true;

    const Image* AsImage() const;
    const Text* AsText() const;
};

// The graphics of one root canvas: items[first, first + count) of the list.
struct UiCanvasSpan {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    // Screen pixels per reference pixel: font sizes and outline widths are multiplied by it.
    float scaleFactor = 1.0f;
    int first = 0;
    int count = 0;
};

// The interface in draw order: every enabled root canvas by increasing sortingOrder, and in
// each, every enabled graphic of an active object depth first (parents before children,
// children in sibling order), so later items are drawn on top. Build reuses its buffers, so
// a list kept from frame to frame does not allocate once it has grown.
class UiDrawList {
public:
    // Lays out every canvas for the current screen and collects the graphics.
    void Build();
    // Lays out every canvas as Build does, in the same order, without collecting anything:
    // the list is left as it was.
    static void LayOut();

    const std::vector<UiCanvasSpan>& Canvases() const { return canvases_; }
    const std::vector<UiDrawItem>& Items() const { return items_; }

private:
    // What a node passes down to its children.
    struct Inherited {
        Rect parentRect;
        float groupAlpha = 1.0f;
        bool blocksRaycasts = true;
        bool interactable = true;
        // The pressed tint of a held button above, for the graphics under it.
        Color pressTint = Color::White();
    };
    // `collect` false only lays the node and its children out.
    void CollectFrom(const Transform& node, Inherited inherited, Canvas* rootCanvas, bool collect);
    void AddItem(const Graphic& graphic, const Rect& localRect, const Color& tint, const Inherited& state);

    std::vector<UiCanvasSpan> canvases_;
    std::vector<UiDrawItem> items_;
};

}  // namespace engine
