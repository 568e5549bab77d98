#pragma once

#include <filesystem>

namespace engine {

// The per-user folder for saved progress and other files the game writes (on desktop
// Linux ~/.local/share/ChibiRoad/ChibiRoad, on phones the app's private storage). It may
// not exist yet when SDL could not supply it: the fallback is $HOME/.local/share/ChibiRoad,
// or "ChibiRoad" in the working folder when HOME is unset. Never empty.
std::filesystem::path UserDataFolder();

}  // namespace engine
