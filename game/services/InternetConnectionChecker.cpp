/*
 * Turns one reachability reading per frame into the alert, the time scale and the connected flag,
 * so the three cannot disagree.
 */
#include "game/services/InternetConnectionChecker.h"

#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

namespace game {

void InternetConnectionChecker::CheckNetConnection() {
    const bool online = engine::InternetReachability() != engine::NetworkReachability::NotReachable;
    if (engine::GameObject* alert = connectionAlert.Get()) alert->SetActive(!online);
    // Written on every call, so while online a time scale set elsewhere lasts only until the next
    // Update.
    engine::Time::SetTimeScale(online ? 1.0f : 0.0f);
    GameManager::Instance().isConnected = online;
}

void InternetConnectionChecker::Reflect(engine::TypeBuilder<InternetConnectionChecker>& type) {
    type.Field("connectionAlert", &InternetConnectionChecker::connectionAlert)
        .Operation("CheckNetConnection", &InternetConnectionChecker::CheckNetConnection);
}

}  // namespace game
