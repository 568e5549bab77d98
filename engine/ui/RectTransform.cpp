/*
 * Translates between anchored layout values and the Transform's position, in both directions.
 * UpdateLayout climbs to the topmost rectangle and syncs from there downwards; SyncWith compares
 * the Transform and the anchor reference point with what `sync_` recorded to decide which side
 * gets written. The anchored position accessors and the screen queries run this layout first,
 * whereas GetRect only computes from sizes. The synced fields are mutable because const readers
 * update them too.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::LayoutSync::Reflect(TypeBuilder<LayoutSync>& type) {
    type.Field("known", &LayoutSync::known)
        .Field("reference", &LayoutSync::reference)
        .Field("localPosition", &LayoutSync::localPosition);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("layoutSync", &RectTransform::sync_);
}

void RectTransform::Awake() { UpdateLayout(); }

// --- hierarchy ---

RectTransform* RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform().GetParent();
    // Only the direct parent is asked: an object without a RectTransform in between ends the
    // interface tree.
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

// A nested canvas yields nullptr and is therefore laid out by its anchors like an ordinary widget.
Canvas* RectTransform::RootCanvasOnThisObject() const {
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// --- layout ---

void RectTransform::UpdateLayout() const {
    // The reference point depends on the parent's rectangle, so the whole chain is settled before
    // this one; the cost of a call grows with the depth.
    if (RectTransform* parent = GetParentRect()) parent->UpdateLayout();
    SyncWithParent();
}

Rect RectTransform::SyncWith(const Rect& parentRect, Canvas* rootCanvasHere) const {
    // A root canvas takes its place from the screen, so anchors and `sync_` play no part.
    if (rootCanvasHere) {
        rootCanvasHere->UpdateLayout();
        return RectIn(parentRect, rootCanvasHere);
    }
    Transform& transform = GetTransform();
    const Vector2 reference = AnchorReference(parentRect);
    Vector3 local = transform.GetLocalPosition();
    // This test comes first, so a move wins even if the parent was resized as well. With the
    // reference at 0 and an anchored x of 10, a tween that sets local x to 30 makes the anchored x
    // 30.
    if (sync_.known && !(local == sync_.localPosition)) {
        // Moved through the Transform since the last sync: that is where it belongs now.
        anchoredPosition_ = XY(local) - reference;
    } else if (!sync_.known || !(reference == sync_.reference)) {
        // First layout, or the reference point has shifted. With anchors at 1 and a centred parent
        // growing from 200 to 300 wide, the reference x goes from 100 to 150, and an anchored x of
        // -20 moves the widget from 80 to 130.
        const Vector2 placed = reference + anchoredPosition_;
        local = Vector3(placed.x, placed.y, local.z);
        transform.SetLocalPosition(local);
    }
    // Recorded whichever branch ran. Were a move not recorded, each later sync would take it for a
    // new one, and a parent resize could no longer shift the widget.
    sync_.known = true;
    sync_.reference = reference;
    sync_.localPosition = local;
    return RectIn(parentRect, nullptr);
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->GetRect() : Rect{};
}

// For a parent spanning -100 to 100, anchors 0.25 and 0.75 give -50 and 50; pivot 0 then picks
// -50, pivot 0.5 picks 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 origin(parentRect.x, parentRect.y);
    const Vector2 size(parentRect.width, parentRect.height);
    const Vector2 low = origin + Scale(size, anchorMin);
    const Vector2 high = origin + Scale(size, anchorMax);
    return low + Scale(high - low, pivot);
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect(), RootCanvasOnThisObject()); }

// Stretching anchors add the parent's share: with anchors 0 and 1, a parent 200 wide and sizeDelta
// -20, the width is 180, and pivot 0.5 puts the left edge at -90. A root canvas ignores anchors
// and sizeDelta.
Rect RectTransform::RectIn(const Rect& parentRect, const Canvas* rootCanvasHere) const {
    const Vector2 size = rootCanvasHere
                             ? rootCanvasHere->Size()
                             : Scale(Vector2(parentRect.width, parentRect.height), anchorMax - anchorMin) + sizeDelta;
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

// --- positions ---

Vector2 RectTransform::GetAnchoredPosition() const {
    // The sync first absorbs any move made through the Transform, so the returned value includes
    // it.
    UpdateLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Refreshes `sync_.reference` for the current anchors and parent; otherwise the new position
    // would be added to an outdated point.
    UpdateLayout();
    anchoredPosition_ = position;
    // The canvas places its own Transform, so here the value is only stored.
    if (RootCanvasOnThisObject()) return;
    Transform& transform = GetTransform();
    const Vector2 placed = sync_.reference + position;
    const Vector3 local(placed.x, placed.y, transform.GetLocalPosition().z);
    transform.SetLocalPosition(local);
    // Without this the next sync would take the write above for an outside move.
    sync_.localPosition = local;
}

Vector2 RectTransform::GetOffsetMin() const {
    const Rect rect = GetRect();
    const Rect parent = ParentRect();
    // Lower-left corner relative to the lower-left anchor point, in the parent's space.
    const Vector2 corner = XY(GetTransform().GetLocalPosition()) + Vector2(rect.x, rect.y);
    return corner - (Vector2(parent.x, parent.y) + Scale(Vector2(parent.width, parent.height), anchorMin));
}

Vector2 RectTransform::GetOffsetMax() const {
    const Rect rect = GetRect();
    const Rect parent = ParentRect();
    const Vector2 corner = XY(GetTransform().GetLocalPosition()) + Vector2(rect.XMax(), rect.YMax());
    return corner - (Vector2(parent.x, parent.y) + Scale(Vector2(parent.width, parent.height), anchorMax));
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMin();
    // Raising the lower-left corner shrinks the size, and the pivot follows by its distance from
    // the opposite edge. At width 100 and pivot 0.25, a change of 20 gives width 80 and moves the
    // pivot by 15, so the right edge stays 75 from the old pivot.
    sizeDelta -= change;
    SetAnchoredPosition(GetAnchoredPosition() + Scale(change, Vector2::One() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMax();
    // The mirror case: at width 100 and pivot 0.25, a change of 20 gives width 120 and moves the
    // pivot by 5, which leaves the left edge where it was.
    sizeDelta += change;
    SetAnchoredPosition(GetAnchoredPosition() + Scale(change, pivot));
}

// --- screen ---

Rect RectTransform::GetScreenRect() const {
    UpdateLayout();
    const Rect rect = GetRect();
    const Transform& transform = GetTransform();
    const Vector2 corners[4] = {
        XY(transform.TransformPoint(Vector3(rect.x, rect.y, 0.0f))),
        XY(transform.TransformPoint(Vector3(rect.XMax(), rect.y, 0.0f))),
        XY(transform.TransformPoint(Vector3(rect.x, rect.YMax(), 0.0f))),
        XY(transform.TransformPoint(Vector3(rect.XMax(), rect.YMax(), 0.0f))),
    };
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    // Under rotation any of the corners may be the outermost, so all take part.
    for (const Vector2& c : corners) {
        low = Vector2(std::min(low.x, c.x), std::min(low.y, c.y));
        high = Vector2(std::max(high.x, c.x), std::max(high.y, c.y));
    }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPixels) const {
    UpdateLayout();
    const Transform& transform = GetTransform();
    // Uses the pivot's own depth, so the point is not displaced along z before it is turned into
    // local space.
    const Vector3 world(screenPixels.x, screenPixels.y, transform.GetPosition().z);
    return XY(transform.InverseTransformPoint(world));
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) const {
    UpdateLayout();
    return XY(GetTransform().TransformPoint(Vector3(localPoint.x, localPoint.y, 0.0f)));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPixels) const {
    // In local space the rectangle is axis-aligned, so rotation and scale need no special case.
    return GetRect().Contains(ScreenPointToLocalPoint(screenPixels));
}

}  // namespace engine
