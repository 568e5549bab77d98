#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
template <typename T>
class TypeBuilder;

// Fits its own rectangle to the screen's safe area when the component is created: the
// anchors become the safe area's corners as fractions of the screen. The rectangle's size
// delta and anchored position should be zero so the panel spans exactly the safe area. The
// fit is computed once; later changes of the safe area or the screen size are not followed.
class SafeArea final : public Component {
public:
    // The safe area in pixels and the anchors the fit produced (read by tools).
    Rect FittedSafeArea() const { return safeArea_; }
    Vector2 FittedMinAnchor() const { return minAnchor_; }
    Vector2 FittedMaxAnchor() const { return maxAnchor_; }

    static void Reflect(TypeBuilder<SafeArea>& type);
    void Awake() override;

private:
    Rect safeArea_;
    Vector2 minAnchor_;
    Vector2 maxAnchor_;
};

}  // namespace engine
