#include "engine/platform/Reachability.h"

#include <optional>

namespace engine {
namespace {

std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}

}  // namespace

NetworkReachability InternetReachability() {
    return Override().value_or(NetworkReachability::ViaLocalAreaNetwork);
}

void SetReachabilityOverride(NetworkReachability reachability) { Override() = reachability; }

void ClearReachabilityOverride() { Override().reset(); }

}  // namespace engine
