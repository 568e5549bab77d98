#pragma once

namespace engine {

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The platform's current reachability. A desktop counts as reachable through its local
// network; tests and the script driver may override it.
NetworkReachability InternetReachability();
// Replaces the platform's answer until ClearReachabilityOverride.
void SetReachabilityOverride(NetworkReachability reachability);
void ClearReachabilityOverride();

}  // namespace engine
