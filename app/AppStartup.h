#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/AppOptions.h"

namespace app {

// The content folder to use: --content when given, else "content" next to the
// executable, else the source tree's content folder this build was made from.
std::filesystem::path FindContentFolder(const AppOptions& options);

// The boot scene named by app.json in `contentRoot` ({"bootScene": "Demo"}). Throws
// engine::ContentError when the file is missing or does not name a scene.
std::string ReadBootSceneName(const std::filesystem::path& contentRoot);

// Registers every type content may name: the engine's (with the interface, physics and
// rendering), the game's and the app's own demo components. Repeating is harmless.
void RegisterAllTypes();

// Start-up shared by every mode: content root, types, the shared random generator's seed
// (when given), the save store (--save-dir or the per-user data folder) and the sprites
// drawn from the art recipes in content/art. Throws engine::ContentError for a bad recipe;
// call StopEngine afterwards in either case.
void StartEngine(const AppOptions& options, const std::filesystem::path& contentRoot);

// Reads the boot scene's name from app.json into `bootScene` and starts the engine. On a
// content error, writes "<prefix>content error: ..." to `out`, stops the engine again and
// returns false.
bool StartEngineOrReport(const AppOptions& options, const std::filesystem::path& contentRoot,
                         std::string& bootScene, std::ostream& out, const char* prefix);

// Ends the run: every object goes, then the save store closes. Each save was already on
// disk when it returned, so stopping between two frames never leaves a half-written file.
void StopEngine();

}  // namespace app
