#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Watches the device's reachability every frame. Offline: the alert shows, game time
// stops (tweens, timed waits and the ad pacing timer halt) and the game state manager is
// told, so the road and the steering stand still. Online: the alert hides and time runs at
// normal speed again, in the same frame. Put it before the game state manager in the scene,
// so the manager sees this frame's state.
class InternetConnectionChecker : public engine::Component {
public:
    // Applies this frame's reachability to the alert, the time scale and GameManager.isConnected.
    void CheckNetConnection();

    void Update() override { CheckNetConnection(); }
    static void Reflect(engine::TypeBuilder<InternetConnectionChecker>& type);

    // The offline alert (set in the scene).
    engine::Ref<engine::GameObject> connectionAlert;
};

}  // namespace game
