#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer (the mouse's left button on a desktop, the first touch on a phone).
// The platform feeds the raw state with SetPointerState whenever it changes; the frame loop
// calls BeginFrame first each frame, which publishes what was fed as the edges read below.
// No press or release is lost and their order is kept: a frame shows at most one edge, so
// a press and a release that both arrive between two frames come out over two frames (down
// and held in the first, up in the next); a quick double tap takes four frames.
// Positions are pixels, origin at the bottom left of the screen, y up. Main thread only.
class Input {
public:
    // True during the frame in which the pointer went down (GetPointer is true then too).
    static bool GetPointerDown();
    // True while the pointer is held, as of the start of this frame.
    static bool GetPointer();
    // True during the frame in which the pointer was released (GetPointer is false then).
    static bool GetPointerUp();
    // Where the pointer is, or last was, in pixels; on a frame with an edge that other fed
    // changes still wait behind, where that edge happened.
    static Vector2 PointerPosition();

    // Platform side: the pointer's state now; call on every press, move and release.
    static void SetPointerState(bool held, Vector2 positionPixels);
    // Frame loop, step 1: publishes the next fed edge (if any) and the position.
    static void BeginFrame();
    // Forgets every fed state and edge (tests, shutdown).
    static void Reset();
};

}  // namespace engine
