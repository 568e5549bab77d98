/*
 * Walks the object tree of each active root canvas, laying out rectangles and, for Build,
 * recording the graphics as draw items. CollectFrom handles one node at a time: it reads the
 * components, syncs the rectangle with its parent's, adds the graphics and then descends. The
 * order matters, since children are laid out against the parent's fresh rectangle and AddItem
 * reads the Transform that the sync has just updated. State from groups and held buttons travels
 * down by value, so one branch never affects its siblings.
 */
#include "engine/ui/UiDrawList.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

const Image* UiDrawItem::AsImage() const {
    return kind == Graphic::Kind::Image ? static_cast<const Image*>(graphic) : nullptr;
}

const Text* UiDrawItem::AsText() const {
    return kind == Graphic::Kind::Text ? static_cast<const Text*>(graphic) : nullptr;
}

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void UiDrawList::Build() {
    canvases_.clear();
    items_.clear();
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        UiCanvasSpan span;
        span.canvas = canvas;
        span.sortingOrder = canvas->sortingOrder;
        span.scaleFactor = canvas->ScaleFactor();
        // Spans hold indices, which stay right when the vector grows: 5 items before the walk and
        // 12 after give first 5 and count 7.
        span.first = static_cast<int>(items_.size());
        CollectFrom(canvas->GetTransform(), Inherited{}, canvas, true);
        span.count = static_cast<int>(items_.size()) - span.first;
        canvases_.push_back(span);
    }
}

void UiDrawList::LayOut() {
    // Only serves to call the member function; with collect false nothing is added to it.
    UiDrawList unused;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        unused.CollectFrom(canvas->GetTransform(), Inherited{}, canvas, false);
    }
}

// Every widget class is final, so an exact type check stands in for a (much slower)
// dynamic_cast on this path, which runs over the whole interface twice a frame.
void UiDrawList::CollectFrom(const Transform& node, Inherited inherited, Canvas* rootCanvas, bool collect) {
    const GameObject& object = node.GetGameObject();
    // An inactive object takes its whole subtree with it, out of layout as well as drawing.
    if (!object.ActiveSelf()) return;  // the walk starts at an active canvas: parents are active

    const RectTransform* rectTransform = nullptr;
    const Button* button = nullptr;
    // Groups and buttons are gathered before any graphic is added, because they may come after the
    // graphic in the component list and still apply to it.
    for (const auto& component : object.GetComponents()) {
        const Component* c = component.get();
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform)) {
            rectTransform = static_cast<const RectTransform*>(c);
        } else if (type == typeid(CanvasGroup)) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            if (!group->IsEnabled()) continue;
            // Nested groups at 0.5 and 0.5 leave 0.25. A flag turned off here stays off for
            // everything below, whatever deeper groups say.
            inherited.groupAlpha *= group->EffectiveAlpha();
            inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
            inherited.interactable = inherited.interactable && group->interactable;
        } else if (type == typeid(Button)) {
            if (c->IsEnabled()) button = static_cast<const Button*>(c);
        }
    }
    // Without a rectangle of its own a node lays its children out in an empty parent rectangle.
    const Rect ownRect = rectTransform ? rectTransform->SyncWith(inherited.parentRect, rootCanvas) : Rect{};
    const bool buttonInteractable = button && button->interactable && inherited.interactable;
    if (rectTransform && collect) {
        const Color own = button ? button->TintFor(buttonInteractable) : Color::White();
        // pressTint holds only the buttons above at this point; this button's pressed colour joins
        // it further down, so its own graphics get their state colour from TintFor alone.
        const Color tint = Multiply(own, inherited.pressTint);
        for (const auto& component : object.GetComponents()) {
            const Component* c = component.get();
            const std::type_info& type = typeid(*c);
            if ((type == typeid(Image) || type == typeid(Text)) && c->IsEnabled()) {
                AddItem(*static_cast<const Graphic*>(c), ownRect, tint, inherited);
            }
        }
    }
    inherited.parentRect = ownRect;
    if (button && buttonInteractable && button->IsPressed()) {
        inherited.pressTint = Multiply(inherited.pressTint, button->pressedColor);
    }
    // Children get a null canvas because only the walk's top node is the root canvas.
    for (int i = 0; i < node.GetChildCount(); ++i) CollectFrom(node.GetChild(i), inherited, nullptr, collect);
}

void UiDrawList::AddItem(const Graphic& graphic, const Rect& localRect, const Color& tint, const Inherited& state) {
    const Transform& transform = graphic.GetTransform();
    const Vector3 pivot = transform.GetPosition();
    const Vector3 scale = transform.GetLossyScale();

    UiDrawItem item;
    item.graphic = &graphic;
    item.kind = graphic.GetKind();
    // The local rectangle is measured from the pivot: pivot 400, local x -50, width 100 and scale
    // 2 give x 300 and width 200.
    float x = pivot.x + localRect.x * scale.x;
    float y = pivot.y + localRect.y * scale.y;
    float width = localRect.width * scale.x;
    float height = localRect.height * scale.y;
    // A negative scale mirrors the widget and makes the size negative. Moving the corner and
    // flipping the sign covers the same area: x 450 with width -100 becomes x 350 with width 100.
    if (width < 0.0f) {
        x += width;
        width = -width;
    }
    if (height < 0.0f) {
        y += height;
        height = -height;
    }
    item.screenRect = Rect(x, y, width, height);
    item.localRect = localRect;
    item.screenPivot = Vector2(pivot.x, pivot.y);
    item.lossyScale = Vector2(scale.x, scale.y);
    const Quaternion rotation = transform.GetRotation();
    item.rotationDegrees = rotation == Quaternion() ? 0.0f : rotation.EulerAngles().z;
    item.groupAlpha = state.groupAlpha;
    item.tint = tint;
    // Only the groups' alpha counts here, so a graphic whose own colour is fully transparent can
    // still catch the pointer.
    item.hittable = graphic.raycastTarget && state.blocksRaycasts && state.groupAlpha > 0.0f;
    item.groupsInteractable = state.interactable;
    items_.push_back(item);
}

}  // namespace engine
