/*
 * Fits a canvas to the screen and keeps the list of canvases to draw. UpdateLayout takes the scale
 * from ScaleFactor and the rectangle from Size, so that rectangle times scale covers the screen.
 * OnEnable, OnDisable and OnDestroy maintain one shared list in enable order, which
 * ActiveRootCanvases filters and sorts at each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled canvases in the order they were enabled; stale entries read as null and are
// dropped when the sorted list is next built.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

void Forget(const Canvas& canvas) {
    auto& canvases = EnabledCanvases();
    const Ref<Canvas> ref(const_cast<Canvas*>(&canvas));
    canvases.erase(std::remove(canvases.begin(), canvases.end(), ref), canvases.end());
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Property("scaleFactor", &Canvas::ScaleFactor);
}

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    UpdateLayout();
}

void Canvas::OnEnable() {
    // Removing it first keeps the canvas listed once and moves it to the back, which decides ties
    // in sortingOrder.
    Forget(*this);
    EnabledCanvases().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() { Forget(*this); }
void Canvas::OnDestroy() { Forget(*this); }

float Canvas::ScaleFactor() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // A reference size of zero or less gives no usable ratio or logarithm.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // In log space opposite ratios cancel: at twice the reference width and half its height, match
    // 0.5 averages 1 and -1 to a scale of 1, where averaging the ratios would give 1.25.
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

RectTransform& Canvas::GetRectTransform() const {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) return *rect;
    return GetGameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent so that the canvas does not find itself.
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::UpdateLayout() {
    RectTransform& rect = GetRectTransform();
    const Vector2 centre(0.5f, 0.5f);
    rect.anchorMin = centre;
    rect.anchorMax = centre;
    rect.pivot = centre;
    rect.sizeDelta = Size();

    Transform& transform = GetTransform();
    const float scale = ScaleFactor();
    const Vector3 wantedScale(scale, scale, 1.0f);
    // Written only on a difference, so an unchanged screen leaves the transform untouched.
    if (!(transform.GetLocalScale() == wantedScale)) transform.SetLocalScale(wantedScale);
    const Vector3 wantedPosition(static_cast<float>(Screen::Width()) * 0.5f,
                                 static_cast<float>(Screen::Height()) * 0.5f, 0.0f);
    // Without a parent, local and world position are the same; a nested canvas has to be placed in
    // world space to reach the screen centre.
    if (transform.GetParent() == nullptr) {
        if (!(transform.GetLocalPosition() == wantedPosition)) transform.SetLocalPosition(wantedPosition);
    } else if (!(transform.GetPosition() == wantedPosition)) {
        transform.SetPosition(wantedPosition);
    }
}

const std::vector<Canvas*>& Canvas::ActiveRootCanvases() {
    static std::vector<Canvas*> sorted;
    sorted.clear();
    auto& canvases = EnabledCanvases();
    // The loop below dereferences each entry, so null ones have to go first.
    canvases.erase(std::remove(canvases.begin(), canvases.end(), nullptr), canvases.end());
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.Get();
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) sorted.push_back(canvas);
    }
    // Insertion sort: stable, in place, and the list is a handful of canvases.
    for (size_t i = 1; i < sorted.size(); ++i) {
        Canvas* moving = sorted[i];
        size_t j = i;
        // The strict comparison leaves equal orders as they were enabled: A 1, B 0, C 1 becomes B,
        // A, C.
        while (j > 0 && sorted[j - 1]->sortingOrder > moving->sortingOrder) {
            sorted[j] = sorted[j - 1];
            --j;
        }
        sorted[j] = moving;
    }
    return sorted;
}

}  // namespace engine
