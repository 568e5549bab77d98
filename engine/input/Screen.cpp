/*
 * Keeps the screen size and an optional safe area in one file-local state, written by the
 * platform's setters and read by the getters.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool hasSafeArea = false;
    Rect safeArea;
};

ScreenState screen;

}  // namespace

int Screen::Width() { return screen.width; }
int Screen::Height() { return screen.height; }

Rect Screen::SafeArea() {
    if (screen.hasSafeArea) return screen.safeArea;
    // Built from the current size on each call, so it follows SetSize.
    return Rect(0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height));
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    screen.width = std::max(1, widthPixels);
    screen.height = std::max(1, heightPixels);
}

void Screen::SetSafeArea(Rect safeAreaPixels) {
    // Both sides must be positive; a NaN side fails the comparison and clears the area too.
    screen.hasSafeArea = safeAreaPixels.width > 0.0f && safeAreaPixels.height > 0.0f;
    screen.safeArea = screen.hasSafeArea ? safeAreaPixels : Rect{};
}

void Screen::Reset() { screen = ScreenState{}; }

}  // namespace engine
