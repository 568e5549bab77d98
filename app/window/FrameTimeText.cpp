/*
 * Keeps a running average of the real frame time and writes it into the label on each accepted
 * frame.
 */
#include "app/window/FrameTimeText.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// The same weight of the newest frame as the frame-rate read-out.
constexpr float kSmoothing = 0.1f;

}  // namespace

void FrameTimeText::Update() { AddFrame(engine::Time::UnscaledDeltaTime()); }

void FrameTimeText::AddFrame(float unscaledSeconds) {
    // The negated comparison also rejects NaN, which would otherwise stay in the average for good.
    if (!(unscaledSeconds > 0.0f) || !std::isfinite(unscaledSeconds)) return;
    // Zero means no frame yet, so the first one is taken whole; after 16 ms, a 26 ms frame moves
    // the average to 17 ms.
    smoothedSeconds_ = smoothedSeconds_ == 0.0f ? unscaledSeconds
                                                : smoothedSeconds_ + (unscaledSeconds - smoothedSeconds_) * kSmoothing;
    if (engine::Text* text = label.Get()) {
        char milliseconds[32];
        std::snprintf(milliseconds, sizeof milliseconds, "%.1f", static_cast<double>(Milliseconds()));
        text->text = engine::Log::Format("Frame: {0} ms", {milliseconds});
    }
}

void FrameTimeText::Reflect(engine::TypeBuilder<FrameTimeText>& type) {
    type.Field("label", &FrameTimeText::label).Property("milliseconds", &FrameTimeText::Milliseconds);
}

}  // namespace app
