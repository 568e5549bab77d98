#pragma once

#include "engine/scene/Component.h"

namespace game {

// Writes the platform's reachability into GameManager.isConnected every frame, so the road
// moves only while the device is online. The connectivity checker with its offline alert
// and paused clock takes its place in the services layer.
class ConnectivityStandIn : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
