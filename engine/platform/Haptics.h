#pragma once

namespace engine {

// The device's vibration. On a desktop: the rumble of the first game controller that has
// one, else the first haptic device that can rumble, else nothing. Until Open finds one
// (headless runs, tests, a desktop without either) Vibrate only counts the request. Nothing
// is logged per vibration. Main thread only.
class Haptics {
public:
    // Window mode: looks for a device that can vibrate; false when there is none (said once,
    // at information level).
    static bool Open();
    static void Close();
    // True while a device is open.
    static bool IsOpen();

    // A vibration of `seconds` at `strength` (0..1, clamped), on the device when there is one.
    // With a `minimumGapSeconds`, a request that comes sooner than that (in real time) after
    // the last vibration is dropped, for losses that come in swarms.
    static void Vibrate(float seconds, float strength, float minimumGapSeconds = 0.0f);

    // Vibrations made (or, without a device, that would have been) since the start or the
    // last Reset (tests, scripts).
    static int Requests();
    // No requests and no gap pending (tests, engine reset); an open device stays open.
    static void Reset();
};

}  // namespace engine
