#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/assets/Sprite.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Below this scale (of its canvas's) a label is scaled away: a notice at rest, a panel
// about to grow into view.
constexpr float kSmallestTextScale = 0.001f;

// Scales bottom-left screen points about the item's pivot (by `scale`, 1 for points already
// in place), turns them about it and flips them to the back end's top-left rows.
class ScreenMapper {
public:
    ScreenMapper(const UiDrawItem& item, int screenHeight, Vector2 scale = {1.0f, 1.0f})
        : pivot_(item.screenPivot),
          scale_(scale),
          cos_(std::cos(item.rotationDegrees * kDegreesToRadians)),
          sin_(std::sin(item.rotationDegrees * kDegreesToRadians)),
          height_(static_cast<float>(screenHeight)) {}

    RenderVertex Vertex(Vector2 p, Color color, float u, float v) const {
        const Vector2 d{(p.x - pivot_.x) * scale_.x, (p.y - pivot_.y) * scale_.y};
        const Vector2 turned{pivot_.x + d.x * cos_ - d.y * sin_, pivot_.y + d.x * sin_ + d.y * cos_};
        return RenderContext::Vertex(turned.x, height_ - turned.y, color, u, v);
    }

private:
    Vector2 pivot_;
    Vector2 scale_;
    float cos_;
    float sin_;
    float height_;
};

Color Multiply(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

// A widget's scale under its root canvas, whose own scale is `scaleFactor`.
Vector2 ScaleUnderCanvas(const UiDrawItem& item, float scaleFactor) {
    const float canvas = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A label at rest keeps exactly the layout it had, whatever the division's rounding.
    const auto relative = [canvas](float lossy) {
        const float s = std::abs(lossy) / canvas;
        return std::abs(s - 1.0f) < 1.0e-4f ? 1.0f : s;
    };
    return {relative(item.lossyScale.x), relative(item.lossyScale.y)};
}

// The rectangle `screenRect` would have at the canvas's own scale, about the same pivot.
Rect Unscaled(const Rect& screenRect, Vector2 pivot, Vector2 scale) {
    return {pivot.x + (screenRect.x - pivot.x) / scale.x, pivot.y + (screenRect.y - pivot.y) / scale.y,
            screenRect.width / scale.x, screenRect.height / scale.y};
}

Rect FitAspect(Rect rect, float aspect) {
    if (rect.height <= 0.0f || aspect <= 0.0f) return rect;
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

// Panels that meet edge to edge (a dim around a hole, and the picture that rounds the hole's
// corners, say) must share their edges exactly, or the pixels both cover are blended twice
// (a dark seam) or by neither (a light one): each edge goes to the nearest whole pixel, so
// neighbours land on the same one.
Rect SnapToPixels(Rect rect) {
    const float left = std::round(rect.x);
    const float bottom = std::round(rect.y);
    return {left, bottom, std::round(rect.XMax()) - left, std::round(rect.YMax()) - bottom};
}

// The part of the unit square shown by a linear fill, as (min corner, max corner), y up.
void LinearFill(const Image& image, float fill, Vector2& lo, Vector2& hi) {
    lo = {0, 0};
    hi = {1, 1};
    const bool fromFar = image.fillOrigin == 1;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        if (fromFar) lo.x = 1.0f - fill;
        else hi.x = fill;
    } else {
        if (fromFar) lo.y = 1.0f - fill;
        else hi.y = fill;
    }
}

// Point where a ray from the square's centre at `degrees` leaves the unit square.
Vector2 SquareEdgePoint(float degrees) {
    const float dx = std::cos(degrees * kDegreesToRadians);
    const float dy = std::sin(degrees * kDegreesToRadians);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

// Fan of the unit square (centre first) swept by a radial fill.
std::vector<Vector2> RadialFill(const Image& image, float fill) {
    static constexpr float kOriginDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginDegrees[std::clamp(image.fillOrigin, 0, 3)];
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 360.0f;
    std::vector<Vector2> fan{{0.5f, 0.5f}, SquareEdgePoint(start)};
    // Corners of the square lie at 45 + 90k degrees; each one passed is a vertex of the fan.
    for (int k = -8; k <= 8 && sweep > 0.0f; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        const float along = (corner - start) * direction;
        if (along > 0.0f && along < sweep) fan.push_back({corner, along});
    }
    std::sort(fan.begin() + 2, fan.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (size_t i = 2; i < fan.size(); ++i) fan[i] = SquareEdgePoint(fan[i].x);
    fan.push_back(SquareEdgePoint(start + direction * sweep));
    return fan;
}

}  // namespace

void UiPainter::Install() {
    ParticleSystem::SetCanvasTest(
        [](const GameObject& object) { return object.GetComponentInParent<Canvas>() != nullptr; });
    auto painter = std::make_shared<UiPainter>();
    Renderer::SetInterfacePass(
        [painter](RenderBackend& backend, GeometryBatch& batch) { painter->Paint(backend, batch); });
}

void UiPainter::Paint(RenderBackend& backend, GeometryBatch& batch) {
    list_.Build();
    canvasParticles_.clear();
    WorldDrawable::ForEachEnabled([this](WorldDrawable& drawable) {
        auto* particles = dynamic_cast<ParticleSystem*>(&drawable);
        if (particles && particles->ParticleCount() > 0 && particles->IsOnCanvas())
            canvasParticles_.push_back(particles);
    });
    const auto& items = list_.Items();
    for (const UiCanvasSpan& span : list_.Canvases()) {
        for (int i = span.first; i < span.first + span.count; ++i) {
            const UiDrawItem& item = items[static_cast<size_t>(i)];
            if (item.kind == Graphic::Kind::Image) PaintImage(item, backend, batch);
            else PaintText(item, span.scaleFactor, backend, batch);
        }
        PaintCanvasParticles(span.canvas, batch, backend);
    }
}

void UiPainter::PaintImage(const UiDrawItem& item, RenderBackend& backend, GeometryBatch& batch) const {
    const Image* image = item.AsImage();
    if (!image) return;
    const Color color = Multiply(image->color, item.tint, item.groupAlpha);
    if (color.a <= 0.0f) return;
    const Sprite* sprite = image->sprite.Get();
    const SpriteImage picture = sprite ? backend.SpriteTexture(*sprite) : SpriteImage{};
    const TextureId texture = picture.texture;
    Rect rect = item.screenRect;
    if (sprite && image->preserveAspect && sprite->Height() > 0) {
        rect = FitAspect(rect, static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height()));
    }
    if (item.rotationDegrees == 0.0f) rect = SnapToPixels(rect);
    const ScreenMapper map(item, backend.Height());
    const auto corner = [&](Vector2 unit) {
        // Unit square y grows up; sprite rows grow down.
        return map.Vertex({rect.x + unit.x * rect.width, rect.y + unit.y * rect.height}, color, picture.U(unit.x),
                          picture.V(1.0f - unit.y));
    };
    const float fill = image->type == Image::Type::Filled ? image->GetFillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Radial360 && fill < 1.0f) {
        const std::vector<Vector2> fan = RadialFill(*image, fill);
        std::vector<RenderVertex> vertices;
        vertices.reserve(fan.size());
        for (Vector2 p : fan) vertices.push_back(corner(p));
        batch.AddPolygon(texture, vertices.data(), static_cast<int>(vertices.size()));
        return;
    }
    Vector2 lo{0, 0}, hi{1, 1};
    if (image->type == Image::Type::Filled && image->fillMethod != Image::FillMethod::Radial360) {
        LinearFill(*image, fill, lo, hi);
    }
    batch.AddQuad(texture, corner({lo.x, hi.y}), corner({hi.x, hi.y}), corner({hi.x, lo.y}), corner({lo.x, lo.y}));
}

void UiPainter::PaintText(const UiDrawItem& item, float scaleFactor, RenderBackend& backend,
                          GeometryBatch& batch) const {
    const Text* label = item.AsText();
    if (!label || label->text.empty()) return;
    const Color color = Multiply(label->color, item.tint, item.groupAlpha);
    if (color.a <= 0.0f) return;
    // Laid out at the font's size in the rectangle the label would have unscaled, then drawn
    // scaled about its pivot, so a label that grows or shrinks (a notice, a pulsing prompt)
    // keeps its lines and its texture cache and is gone at scale 0.
    const Vector2 scale = ScaleUnderCanvas(item, scaleFactor);
    if (scale.x < kSmallestTextScale || scale.y < kSmallestTextScale) return;
    const Rect rect = Unscaled(item.screenRect, item.screenPivot, scale);
    const TextLayout layout = TextLayout::Make(backend, *label, rect, scaleFactor, color);
    const Color vertexColor = Color::White().WithAlpha(color.a);
    const ScreenMapper map(item, backend.Height(), scale);
    for (const TextLayout::Line& line : layout.Lines()) {
        if (line.image.texture == 0) continue;
        const Rect& r = line.rect;
        batch.AddQuad(line.image.texture, map.Vertex({r.x, r.YMax()}, vertexColor, 0, 0),
                      map.Vertex({r.XMax(), r.YMax()}, vertexColor, 1, 0),
                      map.Vertex({r.XMax(), r.y}, vertexColor, 1, 1), map.Vertex({r.x, r.y}, vertexColor, 0, 1));
    }
}

Rect UiPainter::LabelInkRect(const Text& label, const Rect& screenRect, float scaleFactor) {
    RenderBackend* backend = Renderer::Backend();
    if (!backend || label.text.empty()) return {};
    return TextLayout::Make(*backend, label, screenRect, scaleFactor, label.color).InkRect();
}

void UiPainter::PaintCanvasParticles(const Canvas* canvas, GeometryBatch& batch, RenderBackend& backend) const {
    const int screenHeight = backend.Height();
    for (const ParticleSystem* particles : canvasParticles_) {
        const Canvas* root = particles->GetGameObject().GetComponentInParent<Canvas>();
        while (root && !root->IsRootCanvas()) {
            const Transform* parent = root->GetTransform().GetParent();
            root = parent ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
        }
        if (root == canvas) particles->DrawOnScreen(batch, backend, screenHeight);
    }
}

}  // namespace engine
