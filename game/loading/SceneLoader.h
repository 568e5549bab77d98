#pragma once

#include "engine/scene/Component.h"

namespace game {

// The boot scene's only job: on its first frame, load the game scene "Game" behind the
// loading screen.
class SceneLoader : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
