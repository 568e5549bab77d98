/*
 * Asks SDL for the per-user folder and, when SDL gives none, logs the error and builds a path from
 * HOME instead.
 */
#include "engine/platform/UserDataFolder.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kOrganisation = "ChibiRoad";
constexpr const char* kApplication = "ChibiRoad";

std::filesystem::path FallbackFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the result would be a path relative to the working
    // folder.
    if (home == nullptr || *home == '\0') return std::filesystem::path(kApplication);
    return std::filesystem::path(home) / ".local" / "share" / kApplication;
}

// SDL ends the folder with a separator; dropping it keeps paths comparable.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path folder) {
    // A path such as "/a/b/" has no filename, and its parent path is "/a/b".
    if (!folder.has_filename() && folder.has_parent_path()) return folder.parent_path();
    return folder;
}

}  // namespace

std::filesystem::path UserDataFolder() {
    char* prefPath = SDL_GetPrefPath(kOrganisation, kApplication);
    if (prefPath == nullptr) {
        std::filesystem::path fallback = FallbackFolder();
        Log::Error("No per-user data folder from SDL ({0}); using {1}.", SDL_GetError(), fallback.string());
        return fallback;
    }
    std::filesystem::path folder(prefPath);
    // SDL allocated the string and the caller frees it; `folder` already holds its own copy.
    SDL_free(prefPath);
    return WithoutTrailingSeparator(std::move(folder));
}

}  // namespace engine
