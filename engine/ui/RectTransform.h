#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
template <typename T>
class TypeBuilder;

// The interface rectangle of a widget, a component beside the object's Transform. The
// Transform stays the truth for the widget's place: its local position is the pivot's
// position in the parent rectangle's local space (reference pixels of the canvas), its local
// scale and z rotation scale and turn the widget, and its world position is the pivot's
// position in screen pixels (a canvas puts its own transform at the screen centre, scaled
// to the screen). The anchored position is the pivot's offset from the anchor reference
// point (the pivot-weighted point between the two anchors); it is kept when the parent is
// resized or the anchors change. Anchors and pivot are fractions of the parent rectangle,
// 0..1 from the bottom left.
// Content places a widget with "anchoredPosition": the first layout (on creation) builds
// the Transform's x and y from it, replacing the object's "position" x and y (z is kept).
// A copy of a widget that was already laid out keeps the place its Transform was given
// (Instantiate at a world position works); a copy of a stored template that never was laid
// out takes its anchored position, so place such a copy after Instantiate.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the span between the anchors, in reference pixels (the whole size for
    // point anchors).
    Vector2 sizeDelta{100.0f, 100.0f};

    // Offset of the pivot from the anchor reference point, in the parent's local units.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Edges relative to the anchors: offsetMin = lower-left corner minus the lower-left anchor
    // point, offsetMax = upper-right corner minus the upper-right anchor point. Setting one
    // keeps the other edge in place.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space (pivot at the origin), in reference pixels.
    Rect GetRect() const;
    // Axis-aligned bounds of the rectangle on screen, in pixels (rotation widens it to the
    // bounding box); follows the parent chain up to the canvas.
    Rect GetScreenRect() const;
    // Screen pixels <-> this rectangle's local space (pivot at the origin).
    Vector2 ScreenPointToLocalPoint(Vector2 screenPixels) const;
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;
    // True when the screen point lies inside the rectangle (exact for rotated widgets).
    bool ContainsScreenPoint(Vector2 screenPixels) const;

    // The parent's interface rectangle, or nullptr at the top of an interface tree.
    RectTransform* GetParentRect() const;
    // The nearest canvas on this object or its parents, or nullptr.
    Canvas* GetCanvas() const;
    // Brings this rectangle's Transform up to date with the parent's size and the anchors
    // (parents first). Reading any value above does it; the frame loop also does it for
    // every canvas before input and drawing, so world positions read by tweens are current.
    void UpdateLayout() const;

    static void Reflect(TypeBuilder<RectTransform>& type);
    void Awake() override;

private:
    friend class UiDrawList;
    // Where the Transform's position was last built from, so moves made through the
    // Transform (tweens, code) and resizes of the parent can be told apart. Carried into
    // template copies with the rest of the component.
    struct LayoutSync {
        bool known = false;
        Vector2 reference;
        Vector3 localPosition;
        static void Reflect(TypeBuilder<LayoutSync>& type);
    };

    // Brings this rectangle up to date assuming its parents already are.
    void SyncWithParent() const { SyncWith(ParentRect(), RootCanvasOnThisObject()); }
    // Same, with the parent's rectangle and this object's root canvas (or nullptr) known;
    // returns this rectangle's own local rectangle (the draw list walks down with it).
    Rect SyncWith(const Rect& parentRect, Canvas* rootCanvasHere) const;
    Rect RectIn(const Rect& parentRect, const Canvas* rootCanvasHere) const;
    Canvas* RootCanvasOnThisObject() const;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    // The anchored position as of the last sync; authored in content as "anchoredPosition"
    // and applied the first time the rectangle is laid out.
    mutable Vector2 anchoredPosition_;
    mutable LayoutSync sync_;
};

}  // namespace engine
