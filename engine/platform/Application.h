#pragma once

#include <functional>
#include <string>

namespace engine {

// The application's identity and its way out to the system.
class Application {
public:
    // The game's package name ("com.example.game"), as the store knows it.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    // The store's app-details page of this game, without the query ("https://.../details").
    static const std::string& StorePage();
    static void SetStorePage(std::string address);

    // Hands a web address to the system's browser. Only https addresses are opened; any
    // other is refused with an error in the log. Returns whether it was handed over. In a
    // run without a window the address is only logged and remembered.
    static bool OpenURL(const std::string& address);
    // Headless runs: addresses are remembered instead of opened.
    static void SetOpenUrlHeadless(bool headless);
    // The last address handed over (or remembered), "" when none.
    static const std::string& LastOpenedUrl();
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
