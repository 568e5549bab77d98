#pragma once

#include <filesystem>

namespace engine {

// The per-user folder for files the game can make again (the painted art):
// $XDG_CACHE_HOME/chibiroad, else $HOME/.cache/chibiroad. Empty when neither variable is
// set (or XDG_CACHE_HOME is not an absolute path, which the XDG rules say to ignore). It may
// not exist yet.
std::filesystem::path UserCacheFolder();

}  // namespace engine
