#include "engine/core/Time.h"

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
    int targetFrameRate = -1;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeSinceStart() { return State().time; }
float Time::UnscaledTime() { return State().unscaledTime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    auto& s = State();
    s.timeScale = scale < 0.0f ? 0.0f : scale;
    // A change made during a frame counts for the rest of it: the routines and tweens that
    // run after the change step by the new scale, so going offline freezes them, and coming
    // back resumes them, in the frame the change is made.
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
}
long Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Time::BeginFrame(float unscaledSeconds) {
    auto& s = State();
    s.unscaledDeltaTime = unscaledSeconds;
    s.deltaTime = unscaledSeconds * s.timeScale;
    s.unscaledTime += unscaledSeconds;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::Reset() { State() = TimeState{}; }

}  // namespace engine
