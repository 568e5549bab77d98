#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace app {

// The frame time beside the frame rate in the window's read-out: "Frame: {0} ms", the real
// (unscaled) time a frame takes, smoothed like the rate so that it can be read.
class FrameTimeText final : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    // Takes one frame of `unscaledSeconds` into the smoothed time and rewrites the label; a
    // frame of no length (or a bad time) is left out.
    void AddFrame(float unscaledSeconds);
    // The smoothed frame time, milliseconds (0 before the first frame).
    float Milliseconds() const { return smoothedSeconds_ * 1000.0f; }

    void Update() override;
    static void Reflect(engine::TypeBuilder<FrameTimeText>& type);

private:
    float smoothedSeconds_ = 0.0f;
};

}  // namespace app
