#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace app {

// The window's frame-rate read-out (frame rate, its average and the frame time), toggled with
// F3 and shown from the start with --show-fps. Made from the "FpsOverlay" template the first
// time it is shown and kept across scene loads; hiding it keeps it for the next F3.
class FpsOverlay {
public:
    // Shows or hides the read-out. Throws ContentError when the template cannot be read.
    void SetShown(bool shown);
    void Toggle() { SetShown(!IsShown()); }
    bool IsShown() const;
    // The read-out's root object once made; nullptr before (tests).
    engine::GameObject* Root() const { return root_.Get(); }

private:
    engine::Ref<engine::GameObject> root_;
};

}  // namespace app
