/*
 * Update hands each frame's unscaled time to AddFrame, which folds it into the smoothed time,
 * derives the rate from that and adds the rate to the running sum before both labels are written.
 */
#include "game/ui/FPSText.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kSmoothing = 0.1f;

int RoundUpToInt(float value) {
    const double up = std::ceil(static_cast<double>(value));
    // The negated comparison also sends NaN to the cap; converting a value outside int's range
    // would be undefined.
    if (!(up < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

}  // namespace

void FPSText::Update() { AddFrame(engine::Time::UnscaledDeltaTime()); }

void FPSText::AddFrame(float unscaledSeconds) {
    // A NaN or infinite time let in here would stay in deltaTime and fpsSum for good.
    if (!(unscaledSeconds > 0.0f) || !std::isfinite(unscaledSeconds)) return;
    // Moves a tenth of the way to the new time: on the second frame of a steady 60 the rate shown
    // is 316 and the average 458.
    deltaTime += (unscaledSeconds - deltaTime) * kSmoothing;
    const float fps = 1.0f / deltaTime;
    frameCount += 1;
    fpsSum += fps;
    shownFps_ = RoundUpToInt(fps);
    shownAverage_ = RoundUpToInt(fpsSum / static_cast<float>(frameCount));
    if (engine::Text* label = fpsText.Get()) label->text = engine::Log::Format("FPS: {0}", {std::to_string(shownFps_)});
    if (engine::Text* label = avgFpsText.Get()) {
        label->text = engine::Log::Format("Avg FPS: {0}", {std::to_string(shownAverage_)});
    }
}

void FPSText::Reflect(engine::TypeBuilder<FPSText>& type) {
    type.Field("fpsText", &FPSText::fpsText)
        .Field("avgFpsText", &FPSText::avgFpsText)
        .RuntimeField("deltaTime", &FPSText::deltaTime)
        .RuntimeField("fpsSum", &FPSText::fpsSum)
        .RuntimeField("frameCount", &FPSText::frameCount)
        .Property("fps", &FPSText::ShownFps)
        .Property("avgFps", &FPSText::ShownAverageFps);
}

}  // namespace game
