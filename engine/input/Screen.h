#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Size of the screen (the window's drawable area) in pixels and the part of it that is safe
// from notches and rounded corners. A desktop has no unsafe border: the safe area is the
// whole screen unless the platform set one. Starts at 540 x 960. Main thread only.
class Screen {
public:
    static int Width();
    static int Height();
    // Safe area in pixels, origin bottom left; the whole screen when none was set.
    static Rect SafeArea();

    // Platform side: the drawable size changed; sizes below 1 pixel are raised to 1.
    static void SetSize(int widthPixels, int heightPixels);
    // Platform side: a safe area inside the screen; a rectangle with no area clears it.
    static void SetSafeArea(Rect safeAreaPixels);
    // Back to 540 x 960 with no safe area (tests, shutdown).
    static void Reset();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
