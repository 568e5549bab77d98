/*
 * Fits a rectangle to the area reported by Screen::SafeArea. Awake turns the area's edges into
 * fractions of the screen and writes them as anchors: an area ending at 1800 of 2000 pixels in
 * height gives an upper anchor of 0.9.
 */
#include "engine/ui/SafeArea.h"

#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Reflect(TypeBuilder<SafeArea>& type) {
    type.Property("minAnchor", &SafeArea::FittedMinAnchor).Property("maxAnchor", &SafeArea::FittedMaxAnchor);
}

void SafeArea::Awake() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) rect = &GetGameObject().AddComponent<RectTransform>();
    safeArea_ = Screen::SafeArea();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    minAnchor_ = Vector2(safeArea_.x / screen.x, safeArea_.y / screen.y);
    maxAnchor_ = Vector2(safeArea_.XMax() / screen.x, safeArea_.YMax() / screen.y);
    // Anchors are fractions of the parent rectangle, so the fit is right only under a parent that
    // covers the whole screen.
    rect->anchorMin = minAnchor_;
    rect->anchorMax = maxAnchor_;
}

}  // namespace engine
