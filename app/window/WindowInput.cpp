/*
 * Drains SDL's event queue and turns it into pointer state, pause changes, renderer sizes and
 * requests the frame loop reads later. Mouse and touch positions are both brought to drawable
 * pixels and meet in FeedPointer. The conversion relies on the sizes SyncSize stores, so Poll
 * fetches them before handling its first event.
 */
#include "app/window/WindowInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/ApplicationState.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

void DrawableSize(SDL_Window* window, int& width, int& height) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &width, &height);
#else
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    } else {
        SDL_GetWindowSize(window, &width, &height);
    }
#endif
}

}  // namespace

bool WindowInput::TakeFpsToggle() {
    // Presses are counted, not flagged, so two within one poll give two toggles and cancel out.
    if (fpsToggles_ == 0) return false;
    --fpsToggles_;
    return true;
}

void WindowInput::Poll() {
    if (!sizeKnown_) SyncSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncSize();
            // Losing focus or being minimised is the desktop's way of leaving for another app.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                engine::ApplicationState::SetPaused(true);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
                engine::ApplicationState::SetPaused(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: HandleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event); break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding F3 counts as one press.
            if (event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) ++fpsToggles_;
            break;
        default: break;
    }
}

void WindowInput::HandleMouse(const SDL_Event& event) {
    // Mouse events come in window units: with a 540 wide window and 1080 drawable pixels, x 100
    // becomes 200.
    const float scaleX = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float scaleY = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // Motion carries no press of its own, so the last held state is sent again and a drag
        // stays a drag.
        FeedPointer(held_, static_cast<float>(event.motion.x) * scaleX, static_cast<float>(event.motion.y) * scaleY);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    FeedPointer(event.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(event.button.x) * scaleX,
                static_cast<float>(event.button.y) * scaleY);
}

void WindowInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;  // only the first finger is the pointer
        fingerDown_ = true;
        finger_ = touch.fingerId;
    } else if (!fingerDown_ || touch.fingerId != finger_) {
        return;
    }
    if (event.type == SDL_FINGERUP) fingerDown_ = false;
    // Finger coordinates are fractions of the window, so they scale by the drawable size directly.
    FeedPointer(event.type != SDL_FINGERUP, touch.x * static_cast<float>(drawableWidth_),
                touch.y * static_cast<float>(drawableHeight_));
}

void WindowInput::FeedPointer(bool held, float xPixels, float yPixelsFromTop) {
    // Recorded even while feeding is off, so the state is current when it is turned on again.
    held_ = held;
    if (!feedsPointer_) return;
    // Flips the y axis: in a 960 pixel high drawable, 100 from the top becomes 860 from the
    // bottom.
    engine::Input::SetPointerState(held, {xPixels, static_cast<float>(drawableHeight_) - yPixelsFromTop});
}

void WindowInput::SyncSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    DrawableSize(window_, drawableWidth_, drawableHeight_);
    // At least 1, because HandleMouse divides by the window size.
    if (windowWidth_ < 1) windowWidth_ = 1;
    if (windowHeight_ < 1) windowHeight_ = 1;
    if (drawableWidth_ < 1) drawableWidth_ = 1;
    if (drawableHeight_ < 1) drawableHeight_ = 1;
    engine::Renderer::Resize(drawableWidth_, drawableHeight_);
    sizeKnown_ = true;
}

}  // namespace app
