#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class attentionToTarget;

// The first run's tutorial: until the player has pressed the start control once, a mask
// frames that control and lets only it be touched. The hole follows the control every frame
// (it pulses); the first press, or the menu going away, hides the mask for good
// ("tutorialDone" in the save store).
class FirstRunTutorial : public engine::Component {
public:
    // The tutorial mask (its object is shown and hidden) and the control it frames.
    engine::Ref<attentionToTarget> mask;
    engine::Ref<engine::Button> target;
    // Optional: a pointer picture kept at the hole's centre plus `hintOffset` (reference
    // pixels) while the mask is up; it should share the mask's parent.
    engine::Ref<engine::RectTransform> hint;
    engine::Vector2 hintOffset{70.0f, -60.0f};

    // True while the mask is up.
    bool IsShowing() const;
    // Hides the mask and remembers that the tutorial is done.
    void Finish();

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<FirstRunTutorial>& type);

    static constexpr const char* kDoneKey = "tutorialDone";

private:
    void Frame();
    void ShowMask(bool shown);
    bool listening_ = false;
};

}  // namespace game
