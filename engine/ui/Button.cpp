/*
 * Decides whether a button may be clicked and carries the click out. Click tests the state, then
 * Fire plays the sound, invokes the authored calls and runs the run-time listeners, in that order.
 * The sound player is one function shared by all buttons, while listeners belong to each button.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

Button::SoundPlayer& ClickSoundPlayer() {
    static Button::SoundPlayer player;
    return player;
}

}  // namespace

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("clickSound", &Button::clickSound)
        .Property("IsInteractable", &Button::IsInteractable)
        .Operation("Click", &Button::Click)
        .Operation("RemoveAllListeners", &Button::RemoveAllListeners);
}

void Button::AddListener(std::function<void()> listener) {
    // An empty function is dropped here because calling it in Fire would throw.
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { listeners_.clear(); }

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object. One enabled group that is not interactable is enough to
    // block it; a disabled group is passed over.
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetComponents()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->IsEnabled() && !group->interactable) return false;
        }
    }
    return true;
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    Fire();
    return true;
}

Color Button::TintFor(bool interactableNow) const {
    // Disabled wins over a press that is still held.
    if (!interactableNow) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::SetClickSoundPlayer(SoundPlayer player) { ClickSoundPlayer() = std::move(player); }

void Button::Fire() {
    const SoundPlayer& play = ClickSoundPlayer();
    if (!clickSound.empty() && play) play(clickSound);
    // Comes before the copy below, so listeners an authored call adds or removes already count for
    // this click.
    onClick.Invoke();
    // A listener may add or remove listeners (or destroy the button's object, which only
    // takes effect at frame end): run the ones present when the click began.
    const std::vector<std::function<void()>> current = listeners_;
    for (const auto& listener : current) listener();
}

}  // namespace engine
