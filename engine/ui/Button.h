#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A pressable widget. The pointer clicks it when it goes down on the button's rectangle (a
// raycast-target graphic on the button's object or below it) and is released over the same
// button while the button, and every CanvasGroup above it, is interactable. A click runs the
// authored calls of `onClick` first, then the run-time listeners in the order they were
// added. Graphics on the button's own object are tinted by the colour of its state.
class Button final : public Component {
public:
    // Authored calls, e.g. "onClick": [{"target": "/Canvas#UIManager", "method": "Play"}].
    PersistentEvent onClick;
    bool interactable = true;
    // Tints of the button's own graphics, multiplied into their colour when drawn.
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    // The sound a click plays (a name of the sound bank); empty for a silent button.
    std::string clickSound = "tap";

    // Adds a run-time listener; it lives until RemoveAllListeners or the button's end.
    void AddListener(std::function<void()> listener);
    // Removes the run-time listeners only; the authored onClick calls stay.
    void RemoveAllListeners();
    // `interactable` and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    // Clicks the button as the pointer would (tools, the script driver). Returns false and does
    // nothing when the button is disabled, inactive in the hierarchy or not interactable.
    bool Click();
    // Tint for the button's own graphics this frame (disabled, pressed or normal).
    Color CurrentTint() const { return TintFor(IsInteractable()); }
    // The same, when whether the button is interactable is already known.
    Color TintFor(bool interactableNow) const;
    // The pointer went down on this button and is still held.
    bool IsPressed() const { return pressed_; }

    static void Reflect(TypeBuilder<Button>& type);

    // Plays a click sound by name. The engine's start-up sets it to the audio module's player;
    // until then (or when set empty) clicks are silent.
    using SoundPlayer = std::function<void(const std::string& name)>;
    static void SetClickSoundPlayer(SoundPlayer player);

private:
    friend class UiEvents;
    void Fire();

    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;  // the pointer went down on it and is still held
};

}  // namespace engine
