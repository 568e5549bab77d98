#include "game/ui/TapGuard.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace game {

bool TapGuard::IgnoresTaps() const { return earlyPressHeld_ || InFirstMoment(); }

bool TapGuard::IgnoresTapsOn(const engine::GameObject* object) {
    const TapGuard* guard = object ? object->GetComponent<TapGuard>() : nullptr;
    return guard && guard->IsEnabled() && guard->IgnoresTaps();
}

bool TapGuard::InFirstMoment() const { return engine::Time::UnscaledTime() - shownAt_ < seconds; }

void TapGuard::OnEnable() {
    shownAt_ = engine::Time::UnscaledTime();
    earlyPressHeld_ = engine::Input::GetPointer();
}

void TapGuard::Update() {
    // Clicks fire as the interface reads the release, before this runs: a release on the
    // frame it comes still finds the early press held, and only then is it let go.
    if (engine::Input::GetPointerUp()) earlyPressHeld_ = false;
    if (engine::Input::GetPointerDown() && InFirstMoment()) earlyPressHeld_ = true;
}

void TapGuard::Reflect(engine::TypeBuilder<TapGuard>& type) { type.Field("seconds", &TapGuard::seconds); }

}  // namespace game
