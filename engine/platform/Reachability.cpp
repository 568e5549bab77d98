/*
 * Answers whether the internet can be reached, from one shared state that the setters change and
 * InternetReachability reads. An override wins outright; with the probe off the answer is the
 * local network; otherwise ProbeInterfaces is asked and its result kept for a short while. Turning
 * the probe on or off, or hearing from the browser, drops the kept result, so the next probing
 * query looks afresh.
 */
#include "engine/platform/Reachability.h"

#include <chrono>
#include <optional>

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define CHIBI_HAS_IFADDRS 1
#endif

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct ReachabilityState {
    std::optional<NetworkReachability> override;
    bool probe = false;
    std::optional<NetworkReachability> probed;
    std::chrono::steady_clock::time_point probedAt;
    // Unset means the page has not spoken yet, which is different from it having said false.
    std::optional<bool> browserOnline;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

// Asked every frame: the interfaces are looked at no more than twice a second.
constexpr auto kProbeInterval = std::chrono::milliseconds(500);

NetworkReachability ProbeInterfaces() {
#if defined(__EMSCRIPTEN__)
    const std::optional<bool> told = State().browserOnline;
    const bool online = told ? *told : EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    return online ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
#elif defined(CHIBI_HAS_IFADDRS)
    // getifaddrs allocates the list, so the loop ends through its condition rather than a return,
    // and freeifaddrs is always reached.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (const ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so this must come before the family
        // is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const bool isUp = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        up = isUp && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
#else
    return NetworkReachability::ViaLocalAreaNetwork;
#endif
}

}  // namespace

NetworkReachability InternetReachability() {
    ReachabilityState& state = State();
    if (state.override) return *state.override;
    if (!state.probe) return NetworkReachability::ViaLocalAreaNetwork;
    const auto now = std::chrono::steady_clock::now();
    // With a probe at 0 ms, a query at 499 ms reuses its answer and one at 500 ms probes again.
    if (!state.probed || now - state.probedAt >= kProbeInterval) {
        state.probed = ProbeInterfaces();
        state.probedAt = now;
    }
    return *state.probed;
}

void SetReachabilityOverride(NetworkReachability reachability) { State().override = reachability; }

void ClearReachabilityOverride() { State().override.reset(); }

void SetReachabilityProbe(bool probeInterfaces) {
    State().probe = probeInterfaces;
    State().probed.reset();
}

void SetBrowserOnline(bool online) {
    State().browserOnline = online;
    State().probed.reset();
}

}  // namespace engine
