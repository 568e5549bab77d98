#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// Plays the run's music loop while a run is on (the game state manager's State): it starts
// with the run and stops when the run ends, when this component is disabled or destroyed.
// The mute control silences it with every other sound.
class RunMusic : public engine::Component {
public:
    // The loop's name in the sound bank.
    std::string loop = "run_loop";

    void Update() override;
    void OnDisable() override;
    ~RunMusic() override;
    static void Reflect(engine::TypeBuilder<RunMusic>& type);

private:
    void SetPlaying(bool playing);
    bool playing_ = false;
};

}  // namespace game
