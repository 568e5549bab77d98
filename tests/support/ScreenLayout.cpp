#include "tests/support/ScreenLayout.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/assets/Sprite.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPainter.h"

namespace testing_support {
namespace {

// Below this alpha a widget counts as not shown; from this one up a picture hides what is under it.
constexpr float kVisibleAlpha = 0.05f;
constexpr float kOpaqueAlpha = 0.85f;
// Overlaps smaller than this (anti-aliased edges, outlines) do not count.
constexpr float kSlack = 1.0f;

struct Drawn {
    const engine::GameObject* object = nullptr;
    bool label = false;
    bool panel = false;
    float alpha = 0.0f;
    // How much of what lies under its middle it hides (a picture's alpha there).
    float cover = 0.0f;
    engine::Rect rect;  // glyphs or picture
    engine::Rect box;   // the widget's own rectangle
    int order = 0;
};

engine::Rect ScreenRect() {
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

// A see-through picture as wide or as tall as the screen is a dim over what lies under it.
bool IsDim(const Drawn& d) {
    const engine::Rect screen = ScreenRect();
    return !d.label && d.cover < kOpaqueAlpha && (d.rect.width >= screen.width || d.rect.height >= screen.height);
}

std::string PathOf(const engine::GameObject& object) {
    std::string path;
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        path = "/" + t->GetGameObject().GetName() + path;
    }
    return path;
}

bool Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
           inner.YMax() <= outer.YMax() + kSlack;
}

bool Holds(const Drawn& outer, const Drawn& inner) {
    return inner.object != outer.object && inner.object->GetTransform().IsChildOf(outer.object->GetTransform());
}

bool Related(const Drawn& a, const Drawn& b) { return a.object == b.object || Holds(a, b) || Holds(b, a); }

engine::Rect FitAspect(engine::Rect rect, const engine::Image& image) {
    const engine::Sprite* sprite = image.sprite.Get();
    if (!image.preserveAspect || !sprite || sprite->Height() <= 0 || rect.height <= 0.0f) return rect;
    const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

// The part of a sprite that is plainly seen (alpha at least a half), as fractions of its
// size from the bottom left, and the alpha at its centre.
struct SpriteShape {
    engine::Rect seen{0, 0, 1, 1};
    float centreAlpha = 1.0f;
};

SpriteShape MeasureShape(const engine::Sprite& sprite) {
    const int w = sprite.Width(), h = sprite.Height();
    const std::vector<uint8_t>& pixels = sprite.Pixels();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return {};
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            if (pixels[at + 3] < 128) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    SpriteShape shape;
    const size_t centre = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4 + 3;
    shape.centreAlpha = static_cast<float>(pixels[centre]) / 255.0f;
    if (right < 0) {
        shape.seen = {};
        return shape;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    shape.seen = {static_cast<float>(left) / fw, static_cast<float>(h - 1 - bottom) / fh,
                  static_cast<float>(right - left + 1) / fw, static_cast<float>(bottom - top + 1) / fh};
    return shape;
}

SpriteShape ShapeOf(const engine::Sprite& sprite) {
    static std::map<const engine::Sprite*, std::pair<uint32_t, SpriteShape>> known;
    auto found = known.find(&sprite);
    if (found == known.end() || found->second.first != sprite.Revision()) {
        found = known.insert_or_assign(&sprite, std::make_pair(sprite.Revision(), MeasureShape(sprite))).first;
    }
    return found->second.second;
}

engine::Rect Part(const engine::Rect& rect, const engine::Rect& fraction) {
    return {rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height, fraction.width * rect.width,
            fraction.height * rect.height};
}

bool HasWidgetChildren(const engine::GameObject& object) {
    const engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        const engine::GameObject& child = t.GetChild(i).GetGameObject();
        if (child.ActiveSelf() && (child.GetComponent<engine::Image>() || child.GetComponent<engine::Text>())) {
            return true;
        }
    }
    return false;
}

// The shown widgets of the interface in draw order, with the rectangles that are seen.
std::vector<Drawn> Collect(const std::string& within = "") {
    engine::UiDrawList list;
    list.Build();
    std::vector<Drawn> shown;
    const engine::Rect screen = ScreenRect();
    for (const engine::UiCanvasSpan& span : list.Canvases()) {
        for (int i = span.first; i < span.first + span.count; ++i) {
            const engine::UiDrawItem& item = list.Items()[static_cast<size_t>(i)];
            Drawn d;
            d.object = &item.graphic->GetGameObject();
            if (!within.empty() && PathOf(*d.object).rfind(within + "/", 0) != 0) continue;
            d.box = item.screenRect;
            d.order = i;
            if (const engine::Text* text = item.AsText()) {
                // Glyphs keep their size when a label's object is scaled (a pulse), so the
                // label is laid out in its rectangle at scale 1.
                const engine::Rect& local = item.localRect;
                d.box = engine::Rect(item.screenPivot.x + local.x * span.scaleFactor,
                                     item.screenPivot.y + local.y * span.scaleFactor, local.width * span.scaleFactor,
                                     local.height * span.scaleFactor);
                d.label = true;
                d.alpha = text->color.a * item.tint.a * item.groupAlpha;
                d.rect = engine::UiPainter::LabelInkRect(*text, d.box, span.scaleFactor);
            } else if (const engine::Image* image = item.AsImage()) {
                const bool filled = image->type == engine::Image::Type::Filled;
                const bool empty = filled && image->GetFillAmount() <= 0.0f;
                d.alpha = empty ? 0.0f : image->color.a * item.tint.a * item.groupAlpha;
                d.rect = FitAspect(item.screenRect, *image);
                if (const engine::Sprite* sprite = image->sprite.Get()) {
                    const SpriteShape shape = ShapeOf(*sprite);
                    d.rect = Part(d.rect, shape.seen);
                    d.cover = d.alpha * shape.centreAlpha;
                } else {
                    d.cover = d.alpha;
                }
                d.panel = HasWidgetChildren(*d.object);
            }
            if (d.alpha < kVisibleAlpha || d.rect.width <= kSlack || d.rect.height <= kSlack) continue;
            if (!Intersect(d.rect, screen) && !d.label) continue;
            shown.push_back(d);
        }
    }
    return shown;
}

// An opaque picture drawn after `under` and no later than `last`, outside `under`'s own
// widgets, covers all of it.
bool HiddenBetween(const std::vector<Drawn>& shown, const Drawn& under, const Drawn& last) {
    for (const Drawn& cover : shown) {
        if (cover.label || cover.order <= under.order || cover.order > last.order) continue;
        if (cover.cover >= kOpaqueAlpha && !Holds(cover, under) && Contains(cover.rect, under.rect)) return true;
    }
    return false;
}

float Area(const engine::Rect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); }

engine::Rect Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    return {left, bottom, std::min(a.XMax(), b.XMax()) - left, std::min(a.YMax(), b.YMax()) - bottom};
}

const Drawn* PanelUnder(const std::vector<Drawn>& shown, const Drawn& label);

// A see-through picture over most (three quarters) of the panel a label sits on tints that
// panel as a whole, as a locked slot's shade does: the label is meant to be seen through it.
bool DimsPanelOf(const std::vector<Drawn>& shown, const Drawn& picture, const Drawn& label) {
    const Drawn* panel = PanelUnder(shown, label);
    if (!panel || picture.cover >= kOpaqueAlpha) return false;
    return Area(Overlap(picture.rect, panel->rect)) >= 0.75f * Area(panel->rect);
}

std::string Describe(const Drawn& a, const char* what, const Drawn& b) {
    return PathOf(*a.object) + " " + what + " " + PathOf(*b.object);
}

// The nearest picture above a label: the panel or button it sits on.
const Drawn* PanelUnder(const std::vector<Drawn>& shown, const Drawn& label) {
    const Drawn* nearest = nullptr;
    for (const Drawn& d : shown) {
        if (d.label || d.order >= label.order) continue;
        if (d.object != label.object && !Holds(d, label)) continue;
        if (!nearest || d.object->GetTransform().IsChildOf(nearest->object->GetTransform())) nearest = &d;
    }
    return nearest;
}

// A label on a picture keeps `margin` pixels from its sides (a line's height already holds
// room above and below the glyphs); a caption beside its picture stays clear of it.
bool InsideWithSideMargin(const engine::Rect& picture, const engine::Rect& label, float margin) {
    const engine::Rect inner(picture.x + margin, picture.y, picture.width - 2.0f * margin, picture.height);
    return Contains(inner, label);
}

bool SitsWellOn(const engine::Rect& picture, const engine::Rect& label, float margin) {
    if (!picture.Contains(label.Center())) return !Intersect(picture, label);
    return InsideWithSideMargin(picture, label, margin);
}

// A picture drawn after `under` and before `label` holds the whole label: the label sits on
// that one, whatever lies beneath it.
bool SitsOnLaterPicture(const std::vector<Drawn>& shown, const Drawn& under, const Drawn& label) {
    for (const Drawn& d : shown) {
        if (!d.label && d.order > under.order && d.order < label.order && Contains(d.rect, label.rect)) return true;
    }
    return false;
}

void CheckLabelFits(const std::vector<Drawn>& shown, const Drawn& label, float margin,
                    std::vector<std::string>& faults) {
    const std::string path = PathOf(*label.object);
    if (!Contains(label.box, label.rect)) faults.push_back(path + " runs past its own rectangle");
    if (!Contains(ScreenRect(), label.rect)) faults.push_back(path + " leaves the screen");
    const Drawn* panel = PanelUnder(shown, label);
    if (panel && panel->object != label.object && !SitsWellOn(panel->rect, label.rect, margin)) {
        faults.push_back(path + " touches the edges of " + PathOf(*panel->object));
    }
}

void CheckLabelAndPicture(const std::vector<Drawn>& shown, const Drawn& label, const Drawn& picture, float margin,
                          std::vector<std::string>& faults) {
    // A dim hides nothing; a frame (clear in its middle) only matters where a label crosses it.
    if (IsDim(picture) || (picture.cover < kVisibleAlpha && Contains(picture.rect, label.rect))) return;
    if (picture.order > label.order) {
        if (HiddenBetween(shown, label, picture)) return;
        const bool whole = Contains(picture.rect, label.rect);
        if (whole && DimsPanelOf(shown, picture, label)) return;
        faults.push_back(Describe(label, whole ? "shows through" : "is partly covered by", picture));
    } else if (!InsideWithSideMargin(picture.rect, label.rect, margin) && !SitsOnLaterPicture(shown, picture, label)) {
        faults.push_back(Describe(label, "runs over the edge of", picture));
    }
}

// `a` is drawn before `b`; they overlap and neither belongs to the other.
void CheckPair(const std::vector<Drawn>& shown, const Drawn& a, const Drawn& b, float margin,
               std::vector<std::string>& faults) {
    if (a.label && b.label) {
        if (!HiddenBetween(shown, a, b)) faults.push_back(Describe(b, "is drawn over", a));
    } else if (a.label || b.label) {
        CheckLabelAndPicture(shown, a.label ? a : b, a.label ? b : a, margin, faults);
    } else if (a.panel && b.panel && !IsDim(a) && !IsDim(b) && !Contains(a.rect, b.rect) && !Contains(b.rect, a.rect)) {
        faults.push_back(Describe(b, "overlaps", a));
    }
}

}  // namespace

std::vector<std::string> ScreenLayout::Faults(const std::string& within, float margin) {
    const std::vector<Drawn> shown = Collect(within);
    std::vector<std::string> faults;
    for (const Drawn& a : shown) {
        if (a.label) CheckLabelFits(shown, a, margin, faults);
        for (const Drawn& b : shown) {
            if (b.order <= a.order || Related(a, b) || !Intersect(a.rect, b.rect)) continue;
            CheckPair(shown, a, b, margin, faults);
        }
    }
    return faults;
}

}  // namespace testing_support
