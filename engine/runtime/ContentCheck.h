#pragma once

namespace engine {

// The start-up check of the whole content folder (SceneManager's content root). Content is
// loaded by name when first used, some of it only deep into a run (the road's obstacles,
// a scene loaded behind the loading screen); checked here, a damaged file stops the start
// with the error that names it instead of failing the frame that first needs it.
class ContentCheck {
public:
    // Loads every table (tables/), material (materials/) and template (templates/) and builds
    // every scene (scenes/) off-screen, each folder's *.json files in name order. Throws
    // ContentError naming the file, object and field of the first fault. What loads stays
    // cached as it would on first use; the scenes' objects go without running any hook.
    // Call before the first frame, with the types registered and the sprites drawn.
    static void LoadAll();
};

}  // namespace engine
