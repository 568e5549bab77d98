#pragma once

#include <functional>

namespace engine {

// Application pause and resume: the window losing focus or being minimised (on a phone,
// the player switching to another app) pauses the application, coming back resumes it.
// Main thread only.
class ApplicationState {
public:
    using PauseListener = std::function<void(bool paused)>;

    // Adds a listener told about every change, true on pause and false on resume; returns
    // the id for RemovePauseListener.
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);
    // The platform reports a change; a repeat of the current state tells no one.
    static void SetPaused(bool paused);
    static bool IsPaused();
    // Not paused and no listeners (tests, shutdown).
    static void Reset();
};

}  // namespace engine
