#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;
template <typename T>
class TypeBuilder;

// A screen-space overlay on which widgets are laid out and drawn, over the 3D picture. Its
// object needs a RectTransform (added on Awake when missing); the canvas drives it: the
// rectangle covers the whole screen and the canvas's Transform sits at the screen centre
// scaled by ScaleFactor, so a child's reference pixels become screen pixels. Layouts are
// authored at `referenceResolution` and scaled by a blend of the width and height ratios.
// Only top-level canvases draw; a canvas nested under another is part of its parent.
class Canvas final : public Component {
public:
    // Canvases draw in increasing order; the highest is on top and is hit-tested first.
    int sortingOrder = 0;
    // The size the layout was authored for, in reference pixels.
    Vector2 referenceResolution{540.0f, 960.0f};
    // 0 scales with the screen width, 1 with the height, between blends the two (in log
    // space); 0.5 keeps a 9:16 layout readable on tall phones and on desktop windows alike.
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel for the current screen size.
    float ScaleFactor() const;
    // Size of the canvas rectangle in reference pixels (the screen divided by ScaleFactor).
    Vector2 Size() const;
    // The canvas's own rectangle.
    RectTransform& GetRectTransform() const;
    // Places the canvas's Transform and rectangle for the current screen size.
    void UpdateLayout();
    // True when no Canvas sits on a parent object.
    bool IsRootCanvas() const;

    // Every enabled root canvas, sorted by sortingOrder; of two with the same order, the one
    // enabled later comes later (draws on top). The list is rebuilt in place; it stays
    // valid until the next call.
    static const std::vector<Canvas*>& ActiveRootCanvases();

    static void Reflect(TypeBuilder<Canvas>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
