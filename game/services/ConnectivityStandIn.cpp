/*
 * Copies the device's reachability into the game manager each frame, counting every state except
 * NotReachable as connected.
 */
#include "game/services/ConnectivityStandIn.h"

#include "engine/platform/Reachability.h"
#include "game/core/GameManager.h"

namespace game {

void ConnectivityStandIn::Update() {
    GameManager::Instance().isConnected = engine::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace game
