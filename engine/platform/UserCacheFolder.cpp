/*
 * Joins the cache path from environment variables; it neither creates the folder nor looks for it
 * on disk.
 */
#include "engine/platform/UserCacheFolder.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kApplication = "chibiroad";

std::filesystem::path Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

}  // namespace

std::filesystem::path UserCacheFolder() {
    const std::filesystem::path xdg = Variable("XDG_CACHE_HOME");
    // An empty path is not absolute, so an unset, empty or relative value falls through to HOME.
    if (xdg.is_absolute()) return xdg / kApplication;
    const std::filesystem::path home = Variable("HOME");
    if (home.empty()) return {};
    return home / ".cache" / kApplication;
}

}  // namespace engine
