#pragma once

namespace engine {

// Progress of a scene loading in the background. `progress` climbs to 0.9 while the scene
// is built off-screen; it stops there while activation is held back, and becomes 1 with
// `isDone` once the scene has replaced the current one (at the end of a frame).
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    // False holds the finished scene back until it is set true again.
    bool allowSceneActivation = true;
};

}  // namespace engine
