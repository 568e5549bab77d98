#pragma once

#include <functional>

namespace engine {

// Runs frames in the engine's fixed order, on the main thread:
//  1 poll input; 2 Start of new components; 3 triggers; 4 Update; 5 routines and tweens;
//  6 the main-thread dispatcher; 7 rendering; 8 end-of-frame routines, destruction of
//  marked objects and a requested scene load.
// Steps that belong to higher layers (the dispatcher) or to the platform (input, window
// rendering) are hooks the app installs.
class Engine {
public:
    struct Hooks {
        std::function<void()> pollInput;
        std::function<void()> dispatch;
        std::function<void()> render;
    };

    // Registers the engine's types, installs the scene builder, the buttons' click sound and
    // the interface painter; call once before the first frame.
    static void Start();
    static void SetHooks(Hooks hooks);
    // One frame that lasted `unscaledSeconds` of real time (1/60 s headless).
    static void Frame(float unscaledSeconds);
    // Runs `count` frames of 1/60 s each (tests and the script driver).
    static void Frames(int count);
    // Destroys every object, routine and tween and resets the clock (tests, shutdown).
    static void Reset();

    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
};

}  // namespace engine
