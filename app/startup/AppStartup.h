#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/startup/AppOptions.h"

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

// Why `folder` cannot hold saves (it cannot be created or written), or "" when it can.
std::string SaveFolderProblem(const std::filesystem::path& folder);

// Start-up shared by every mode: content root, types, the shared random generator's seed
// (when given), the save store (--save-dir, which must be writable, or the per-user data
// folder), the stand-in SDKs' settings (content/services.json, then --services), the
// sprites drawn from the art recipes in content/art (or taken from the art cache, --art-cache),
// a check of every table, material, template and scene (engine::ContentCheck) and the SDKs'
// overlay. From then on a scene that fails to load throws its ContentError out of the frame
// rather than leave the game waiting for it. Throws engine::ContentError for bad content; call
// StopEngine afterwards in either case.
void StartEngine(const AppOptions& options, const std::filesystem::path& contentRoot);
// StartEngine without drawing the art again, for a process that drew content/art once and
// starts the engine over and over (the game-content fuzzer): the sprites live for the process.
void StartEngineKeepingArt(const AppOptions& options, const std::filesystem::path& contentRoot);

// Reads the boot scene's name from app.json into `bootScene` and starts the engine.
// Returns ExitCode::kSuccess; on a content error writes "<prefix>content error: ..." to
// `out` and returns kContentError; on a --save-dir that cannot be written or a --services
// file that cannot be used writes "<prefix><the reason>" and returns kBadInput. The engine
// is stopped again on failure.
int StartEngineOrReport(const AppOptions& options, const std::filesystem::path& contentRoot, std::string& bootScene,
                        std::ostream& out, const char* prefix);

// Ends the run: every object goes, then the save store closes. Each save was already on
// disk when it returned, so stopping between two frames never leaves a half-written file.
void StopEngine();

}  // namespace app
