#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A frame-rate read-out on real (unscaled) time: "FPS: {0}" from an exponentially smoothed
// frame time, "Avg FPS: {0}" as the mean of every rate shown since the component was
// created. Both round up to whole numbers. The smoothed time starts at 0, so the first
// frames read high (600 on the first of a steady 60).
class FPSText : public engine::Component {
public:
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> avgFpsText;
    // Smoothed frame time in seconds, the sum of the rates shown and the frames counted.
    float deltaTime = 0.0f;
    float fpsSum = 0.0f;
    int frameCount = 0;

    // Takes one frame of `unscaledSeconds` into the read-out; a frame of no length (or a
    // bad time) is left out, as it has no rate.
    void AddFrame(float unscaledSeconds);
    // The rate and average as last written, rounded up.
    int ShownFps() const { return shownFps_; }
    int ShownAverageFps() const { return shownAverage_; }

    void Update() override;
    static void Reflect(engine::TypeBuilder<FPSText>& type);

private:
    int shownFps_ = 0;
    int shownAverage_ = 0;
};

}  // namespace game
