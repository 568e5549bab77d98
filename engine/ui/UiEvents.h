#pragma once

namespace engine {

class Button;
class Graphic;
struct Vector2;

// Delivers the primary pointer to the interface: hit testing and button clicks. The frame
// loop calls Process right after Input::BeginFrame. Hit testing walks the graphics topmost
// first (highest canvas sortingOrder, then the last drawn): the first hittable graphic whose
// rectangle holds the point takes the pointer, and the nearest Button on its object or its
// parents (below the canvas) is the one pressed. A press and a release over the same
// button click it when it is still active and interactable; anything else clicks nothing,
// and a pressed button that is hidden before the release is let go. Main thread only.
class UiEvents {
public:
    // Turns this frame's pointer edges into presses and clicks.
    static void Process();
    // True when the pointer is over a hittable graphic now (lays the canvases out and reads
    // the graphics, which Process leaves to frames with a press or a release).
    static bool IsPointerOverUi();
    // The topmost hittable graphic at a screen point, or nullptr (lays the canvases out first).
    static const Graphic* HitTest(Vector2 screenPixels);
    // The button a press at this point would press, or nullptr.
    static Button* ButtonAt(Vector2 screenPixels);
    // Forgets the pressed button (tests, scene changes).
    static void Reset();

private:
    // The pointer went down / was released at a screen point.
    static void Press(Vector2 screenPixels);
    static void Release(Vector2 screenPixels);
    static void MarkPressed(Button& button, bool pressed);
};

}  // namespace engine
