#include "engine/ui/UiEvents.h"

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

struct PointerRouting {
    UiDrawList list;      // rebuilt when the pointer goes down or up; its buffers are reused
    Ref<Button> pressed;  // the button the pointer went down on, while held
};

PointerRouting& Routing() {
    static PointerRouting routing;
    return routing;
}

// Exact test in the graphic's own space, so spinning or scaled widgets hit where they show.
bool Holds(const UiDrawItem& item, Vector2 screenPixels) {
    if (!item.hittable) return false;
    // Unrotated widgets (nearly all) need no matrix inverse.
    if (item.rotationDegrees == 0.0f) return item.screenRect.Contains(screenPixels);
    const Transform& transform = item.graphic->GetTransform();
    const Vector3 world(screenPixels.x, screenPixels.y, transform.GetPosition().z);
    const Vector3 local = transform.InverseTransformPoint(world);
    return item.localRect.Contains(Vector2(local.x, local.y));
}

const Graphic* TopmostAt(const UiDrawList& list, Vector2 screenPixels) {
    const auto& canvases = list.Canvases();
    const auto& items = list.Items();
    for (auto span = canvases.rbegin(); span != canvases.rend(); ++span) {
        for (int i = span->first + span->count - 1; i >= span->first; --i) {
            const UiDrawItem& item = items[static_cast<size_t>(i)];
            if (Holds(item, screenPixels)) return item.graphic;
        }
    }
    return nullptr;
}

// The nearest enabled Button on the hit graphic's object or above it, below the canvas.
Button* ButtonOver(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->GetTransform(); t; t = t->GetParent()) {
        const GameObject& object = t->GetGameObject();
        Button* button = object.GetComponent<Button>();
        if (button && button->IsEnabled()) return button;
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas()) return nullptr;
    }
    return nullptr;
}

}  // namespace

void UiEvents::Process() {
    PointerRouting& routing = Routing();
    // Only a press or a release reads the graphics. Every other frame the canvases are
    // still laid out, so that positions read through the Transforms (tweens) stay current.
    const bool edge = Input::GetPointerDown() || Input::GetPointerUp();
    if (edge) {
        routing.list.Build();
    } else {
        UiDrawList::LayOut();
    }

    // Input publishes at most one edge a frame, so presses and releases come in order.
    if (Input::GetPointerDown()) Press(Input::PointerPosition());
    if (Input::GetPointerUp()) Release(Input::PointerPosition());
    // A held press on a button that has since been hidden is dropped.
    Button* pressed = routing.pressed.Get();
    if (pressed && !pressed->IsActiveAndEnabled()) {
        MarkPressed(*pressed, false);
        routing.pressed = nullptr;
    }
}

void UiEvents::Press(Vector2 at) {
    PointerRouting& routing = Routing();
    if (Button* previous = routing.pressed.Get()) MarkPressed(*previous, false);
    Button* button = ButtonOver(TopmostAt(routing.list, at));
    routing.pressed = Ref<Button>(button);
    if (button) MarkPressed(*button, true);
}

void UiEvents::Release(Vector2 at) {
    PointerRouting& routing = Routing();
    Button* button = routing.pressed.Get();
    routing.pressed = nullptr;
    if (!button) return;
    MarkPressed(*button, false);
    if (ButtonOver(TopmostAt(routing.list, at)) != button) return;
    if (button->IsActiveAndEnabled() && button->IsInteractable()) button->Fire();
}

bool UiEvents::IsPointerOverUi() { return HitTest(Input::PointerPosition()) != nullptr; }

const Graphic* UiEvents::HitTest(Vector2 screenPixels) {
    PointerRouting& routing = Routing();
    routing.list.Build();
    return TopmostAt(routing.list, screenPixels);
}

Button* UiEvents::ButtonAt(Vector2 screenPixels) { return ButtonOver(HitTest(screenPixels)); }

void UiEvents::MarkPressed(Button& button, bool pressed) { button.pressed_ = pressed; }

void UiEvents::Reset() {
    PointerRouting& routing = Routing();
    if (Button* button = routing.pressed.Get()) MarkPressed(*button, false);
    routing.pressed = nullptr;
}

}  // namespace engine
