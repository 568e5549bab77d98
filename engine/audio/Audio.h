#pragma once

#include <deque>
#include <filesystem>
#include <string>

namespace engine {

// The game's sound: named effects and loops made at start-up from a recipe file and played
// through the audio device. Until Open succeeds (headless runs, tests, a machine without a
// device) every call still keeps its bookkeeping (requests, loops, mute) and nothing sounds.
// Main thread only.
class Audio {
public:
    // Window mode: makes every sound of `recipeFile` and opens the device. Without a device it
    // logs one line and returns false; the game then plays silently. Throws ContentError for a
    // bad recipe file.
    static bool Open(const std::filesystem::path& recipeFile);
    static void Close();
    // True while the device is open and sounds are heard.
    static bool IsOpen();

    // Plays the one-shot effect `name`. With a `minimumGapSeconds`, a request that comes
    // sooner than that (in real time) after the last one of the same name is dropped, for
    // effects that come in swarms. An unknown name is logged once while open.
    static void Play(const std::string& name, float minimumGapSeconds = 0.0f);
    // Starts the loop `name` unless it is already playing; StopLoop ends it.
    static void PlayLoop(const std::string& name);
    static void StopLoop(const std::string& name);
    static bool IsLoopPlaying(const std::string& name);

    // Mutes or unmutes everything; loops keep their place while muted.
    static void SetMuted(bool muted);
    static bool IsMuted();

    // The one-shot effects asked for, oldest first, the last kRequestsKept (tests, scripts).
    static const std::deque<std::string>& Requests();
    static void ClearRequests();
    static constexpr size_t kRequestsKept = 64;

    // No requests, no loops, not muted (tests, engine reset); an open device stays open.
    static void Reset();
};

}  // namespace engine
