#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace app {

// The demo scene's toy: turns its object about the world's vertical axis and counts the
// clicks it receives through the named operation Click, each of which reverses the turn.
// It gives the window, the script driver and their tests a small scene of their own,
// apart from the game's.
class DemoSpinner final : public engine::Component {
public:
    // Turning speed in degrees per second of game time; negative turns the other way.
    float degreesPerSecond = 90.0f;
    // Optional label that shows the click count through `labelFormat` ("{0}" is the count).
    engine::Ref<engine::Text> label;
    std::string labelFormat = "Clicks: {0}";

    // Counts one click, reverses the turning direction and refreshes the label.
    void Click();
    // Sets the turning speed, degrees per second.
    void SetSpeed(float speed) { degreesPerSecond = speed; }
    // Clicks received since the object was created.
    int Clicks() const { return clicks_; }
    // Current turn about the vertical axis, degrees in [0, 360).
    float Angle() const { return angle_; }

    static void Reflect(engine::TypeBuilder<DemoSpinner>& type);
    void Start() override;
    void Update() override;

private:
    void RefreshLabel() const;

    int clicks_ = 0;
    float angle_ = 0.0f;
};

}  // namespace app
