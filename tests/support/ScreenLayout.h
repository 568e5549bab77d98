#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Looks at the interface as it is drawn now (every canvas, in draw order) and lists what a
// player would see as a layout fault, each as one line naming the objects:
// - two labels whose glyphs overlap;
// - a label and a picture that overlap where neither belongs to the other, unless the
//   picture lies under the whole label (with `margin` to spare at the sides), or an opaque
//   picture drawn after the label covers it whole (then it is simply hidden); a see-through
//   picture as wide or as tall as the screen is a dim and hides nothing, and one over most
//   of the label's own panel tints that panel (a lock's shade);
// - two panels (pictures holding other widgets) that overlap without one holding the
//   other whole;
// - a label whose glyphs run past its own rectangle or leave the screen, or that comes
//   closer than `margin` pixels to the sides of the picture it sits on (the nearest one
//   above it), or overlaps that picture when it is a caption beside it.
// Rectangles are screen pixels as the renderer lays them out (labels by their glyphs, after
// shrinking to fit); needs the headless renderer.
class ScreenLayout {
public:
    // With `within` (an object's path), only the widgets under that object are looked at.
    static std::vector<std::string> Faults(const std::string& within = "", float margin = 4.0f);
};

}  // namespace testing_support
