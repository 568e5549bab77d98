#pragma once

#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace app {

// Turns the window's SDL events into engine input: the left mouse button and the first
// touch become the primary pointer (in drawable pixels, origin bottom left), size changes
// go to the Renderer (and so to Screen), closing the window asks the loop to end, and F3
// asks for the frame-rate read-out to be shown or hidden.
// Touches that SDL also reports as mouse events are taken once, as touches.
class WindowInput {
public:
    // `window` must outlive this object.
    explicit WindowInput(SDL_Window* window) : window_(window) {}

    // Handles every pending event; the frame loop's input step calls it first.
    void Poll();
    // True once the window was closed (or the system asked the app to quit).
    bool QuitRequested() const { return quit_; }
    // True once for every press of F3 (the frame-rate read-out) since the last call.
    bool TakeFpsToggle();
    // Whether the mouse and touches become the engine's pointer (true at first); off while
    // another hand, the autopilot's, holds the pointer.
    void SetFeedsPointer(bool feeds) { feedsPointer_ = feeds; }

private:
    void Handle(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void FeedPointer(bool held, float xPixels, float yPixelsFromTop);
    void SyncSize();

    SDL_Window* window_;
    bool quit_ = false;
    int fpsToggles_ = 0;
    bool held_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    int windowWidth_ = 1, windowHeight_ = 1;      // window size in SDL's window units
    int drawableWidth_ = 1, drawableHeight_ = 1;  // the same in pixels
    bool sizeKnown_ = false;
    bool feedsPointer_ = true;
};

}  // namespace app
