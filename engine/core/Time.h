#pragma once

namespace engine {

// Frame time as the frame loop sets it. All values are seconds as float; game time is
// unscaled time multiplied by the time scale.
class Time {
public:
    // Game time of the current frame (unscaled frame time x time scale).
    static float DeltaTime();
    // Real frame time, unaffected by the time scale.
    static float UnscaledDeltaTime();
    // Game seconds since start-up.
    static float TimeSinceStart();
    // Real seconds since start-up.
    static float UnscaledTime();
    static float TimeScale();
    // Negative values are treated as 0. Takes effect at once: DeltaTime for the rest of the
    // current frame is the frame's unscaled time times the new scale.
    static void SetTimeScale(float scale);
    // Frames begun since start-up; the frame in progress counts.
    static long FrameCount();
    // Frames per second the window mode aims for; -1 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Frame loop only: start a frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds);
    // Back to the start-up state (tests and engine start).
    static void Reset();
};

}  // namespace engine
