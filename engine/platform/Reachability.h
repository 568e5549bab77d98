#pragma once

namespace engine {

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The current reachability: the override when one is set; else, with the network probe on,
// through the local network while a non-loopback interface is up with an address and not
// reachable otherwise; with the probe off (the default: tests and scripted runs), through
// the local network.
NetworkReachability InternetReachability();
// Replaces the platform's answer until ClearReachabilityOverride.
void SetReachabilityOverride(NetworkReachability reachability);
void ClearReachabilityOverride();
// Turns the look at the machine's network interfaces on (the window) or off.
void SetReachabilityProbe(bool probeInterfaces);
// In a browser the probe asks the page instead of the interfaces: the online state the page
// last told (it follows the browser's online and offline events), else navigator.onLine.
void SetBrowserOnline(bool online);

}  // namespace engine
