/*
 * Keeps the application's settings in one process-wide record and filters addresses before they
 * reach SDL. OpenURL checks the form, records the address, then either logs it or passes it to
 * SDL, depending on the headless flag. That flag starts as true, so SDL is called only after
 * SetOpenUrlHeadless(false).
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultIdentifier = "com.chibistudio.chibiroad";

struct ApplicationInfo {
    std::string identifier = kDefaultIdentifier;
    std::string storePage = "https://play.google.com/store/apps/details";
    bool headless = true;
    std::string lastUrl;
};

ApplicationInfo& Info() {
    static ApplicationInfo info;
    return info;
}

bool IsHttpsAddress(const std::string& address) {
    constexpr std::string_view kScheme = "https://";
    if (address.size() <= kScheme.size() || address.compare(0, kScheme.size(), kScheme) != 0) return false;
    // Control characters and spaces never belong in an address handed to the system.
    for (const unsigned char c : address) {
        // Read as unsigned, bytes from 0x80 up pass; as negative chars they would fall under the
        // 0x20 limit.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

const std::string& Application::Identifier() { return Info().identifier; }

void Application::SetIdentifier(std::string identifier) { Info().identifier = std::move(identifier); }

const std::string& Application::StorePage() { return Info().storePage; }

void Application::SetStorePage(std::string address) { Info().storePage = std::move(address); }

bool Application::OpenURL(const std::string& address) {
    if (!IsHttpsAddress(address)) {
        Log::Error("Refused to open \"" + address + "\": only https addresses are opened.");
        return false;
    }
    Info().lastUrl = address;
    if (Info().headless) {
        Log::Info("Opening " + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("The address " + address + " could not be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetOpenUrlHeadless(bool headless) { Info().headless = headless; }

const std::string& Application::LastOpenedUrl() { return Info().lastUrl; }

// Assigns in place, so references returned earlier by the getters stay valid but show the
// defaults.
void Application::Reset() { Info() = ApplicationInfo{}; }

}  // namespace engine
