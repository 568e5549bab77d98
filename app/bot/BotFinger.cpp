#include "app/bot/BotFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/formations/RoadMeshCreator.h"

namespace app {
namespace {

constexpr float kSteerHeight = 0.55f;  // swipes run across the middle of the screen, clear of the banner
constexpr float kCloseEnough = 0.05f;  // world units: no new swipe for less
constexpr float kEdgeMargin = 0.04f;   // swipes start this far (of the width) inside the edges

}  // namespace

bool BotFinger::TapPoint(const engine::Button& button, engine::Vector2& point) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    const engine::Rect onScreen = rect->GetScreenRect();
    if (onScreen.width < 1.0f || onScreen.height < 1.0f) return false;
    point = onScreen.Center();
    return engine::UiEvents::ButtonAt(point) == &button;
}

void BotFinger::Tap(engine::Vector2 point) {
    at_ = point;
    tapping_ = true;
    down_ = true;
    engine::Input::SetPointerState(true, point);
}

bool BotFinger::FinishTap() {
    if (!tapping_) return false;
    tapping_ = false;
    down_ = false;
    engine::Input::SetPointerState(false, at_);
    return true;
}

void BotFinger::Put(bool held, float x) {
    down_ = held;
    at_ = {x, kSteerHeight * static_cast<float>(engine::Screen::Height())};
    engine::Input::SetPointerState(held, at_);
}

void BotFinger::Steer(float targetX, float crowdX, float sensitivity) {
    const float width = static_cast<float>(engine::Screen::Width());
    if (sensitivity <= 0.0f || width < 1.0f) return;
    const float unitsPerPixel = sensitivity * game::RoadMeshCreator::roadWidth / width;
    if (!down_) {
        if (std::abs(targetX - crowdX) < kCloseEnough) return;
        // Start where the whole way fits on the screen when it can: centred on the swipe.
        const float way = (targetX - crowdX) / unitsPerPixel;
        pressX_ = std::clamp(0.5f * width - 0.5f * way, kEdgeMargin * width, (1.0f - kEdgeMargin) * width);
        crowdAtPress_ = crowdX;
        Put(true, pressX_);
        return;
    }
    const float wanted = pressX_ + (targetX - crowdAtPress_) / unitsPerPixel;
    const float reachable = std::clamp(wanted, 0.0f, width - 1.0f);
    const float step = std::clamp(reachable - at_.x, -kSlidePerFrame * width, kSlidePerFrame * width);
    Put(true, at_.x + step);
    if (reachable != wanted && std::abs(at_.x - reachable) < 0.5f && std::abs(targetX - crowdX) >= kCloseEnough) {
        Lift();  // out of screen: lift and start a new swipe
    }
}

void BotFinger::Lift() {
    if (FinishTap() || !down_) return;
    Put(false, at_.x);
}

}  // namespace app
