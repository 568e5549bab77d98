#include "app/startup/AppStartup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/demo/DemoPaint.h"
#include "app/demo/DemoSpinner.h"
#include "app/startup/ExitCode.h"
#include "app/window/FrameTimeText.h"
#include "engine/art/ArtCache.h"
#include "engine/art/ArtRecipes.h"
#include "engine/content/ContentJson.h"
#include "engine/content/Instantiate.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/ContentCheck.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/audio/GameSound.h"
#include "services/Services.h"
#include "services/ServicesConfig.h"
#include "services/overlay/ServiceOverlay.h"

namespace app {
namespace {

std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

// A start-up problem with what the user asked for (exit 2), not with the content.
struct BadStartOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::filesystem::path DataFolder(const AppOptions& options) {
    return options.saveDir.empty() ? engine::UserDataFolder() : options.saveDir;
}

// Not the save folder: every simulation and test starts from a fresh save, and the art is
// the same for all of them.
std::filesystem::path ArtCacheFolder(const AppOptions& options) {
    return options.artCacheDir.empty() ? engine::ArtCache::DefaultFolder() : options.artCacheDir;
}

void ApplyServiceSettings(const AppOptions& options, const std::filesystem::path& contentRoot) {
    const std::filesystem::path shipped = contentRoot / "services.json";
    std::error_code ignored;
    if (std::filesystem::exists(shipped, ignored)) {
        const std::string error = services::ServicesConfig::ApplyFile(shipped);
        if (!error.empty()) throw engine::ContentError(shipped.string(), "", "", error);
    }
    if (!options.servicesFile.empty()) {
        const std::string error = services::ServicesConfig::ApplyFile(options.servicesFile);
        if (!error.empty()) throw BadStartOption("--services " + error);
    }
}

}  // namespace

std::string SaveFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot be created: " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return "is not a folder";
    // A fresh file of a name no one else holds (mkstemp creates it exclusively): a link or a
    // FIFO someone left under a fixed name would be written through or block.
    std::string probe = (folder / ".chibiroad-write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot be written";
    const bool written = ::write(fd, "ok\n", 3) == 3;
    const bool closed = ::close(fd) == 0;
    const bool removed = ::unlink(probe.c_str()) == 0;
    if (!written || !closed) return "cannot be written";
    if (!removed) return std::string("cannot be written: ") + std::strerror(errno);
    return {};
}

std::filesystem::path FindContentFolder(const AppOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    std::filesystem::path besideExecutable = ExecutableFolder() / "content";
    std::error_code error;
    if (std::filesystem::is_directory(besideExecutable, error)) return besideExecutable;
    return CHIBI_SOURCE_CONTENT_DIR;
}

std::string ReadBootSceneName(const std::filesystem::path& contentRoot) {
    const std::filesystem::path file = contentRoot / "app.json";
    const nlohmann::json config = engine::ReadContentJson(file);
    if (!config.is_object()) throw engine::ContentError(file.string(), "", "", "is not a JSON object");
    const auto scene = config.find("bootScene");
    if (scene == config.end() || !scene->is_string() || scene->get<std::string>().empty()) {
        throw engine::ContentError(file.string(), "", "bootScene", "expected the name of a scene in scenes/");
    }
    return scene->get<std::string>();
}

void RegisterAllTypes() {
    engine::Engine::Start();  // engine types, rendering's included
    game::RegisterGameTypes();
    engine::TypeRegistry::Add<DemoSpinner>("DemoSpinner");
    engine::TypeRegistry::Add<DemoPaint>("DemoPaint");
    engine::TypeRegistry::Add<FrameTimeText>("FrameTimeText");
}

namespace {

void StartEngineDrawingArt(const AppOptions& options, const std::filesystem::path& contentRoot, bool drawArt) {
    engine::SceneManager::SetContentRoot(contentRoot);
    // The game's information lines are for debugging; a plain run shows errors only.
    engine::Log::SetEchoInfo(options.verbose);
    RegisterAllTypes();
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!options.saveDir.empty()) {
        // Saving into a folder that refuses every write would lose the whole run's progress
        // while the run reports success: a --save-dir the user named must work.
        const std::string problem = SaveFolderProblem(options.saveDir);
        if (!problem.empty()) throw BadStartOption("--save-dir " + options.saveDir.string() + " " + problem);
    }
    engine::SaveStore::Open(DataFolder(options));
    game::ApplySavedSoundMute();
    services::Services::SetDataFolder(DataFolder(options));
    ApplyServiceSettings(options, contentRoot);
    if (drawArt) engine::ArtRecipes::LoadAll(contentRoot / "art", ArtCacheFolder(options));
    // Every file is checked now, with the sprites drawn: a fault stops the start, not a frame
    // deep into play. A scene that still fails to load later ends the game the same way.
    engine::ContentCheck::LoadAll();
    engine::SceneManager::SetFailedLoadsThrow(true);
    services::ServiceOverlay::Create();
}

}  // namespace

void StartEngine(const AppOptions& options, const std::filesystem::path& contentRoot) {
    StartEngineDrawingArt(options, contentRoot, true);
}

void StartEngineKeepingArt(const AppOptions& options, const std::filesystem::path& contentRoot) {
    StartEngineDrawingArt(options, contentRoot, false);
}

int StartEngineOrReport(const AppOptions& options, const std::filesystem::path& contentRoot, std::string& bootScene,
                        std::ostream& out, const char* prefix) {
    try {
        bootScene = ReadBootSceneName(contentRoot);
        StartEngine(options, contentRoot);
        return ExitCode::kSuccess;
    } catch (const engine::ContentError& error) {
        out << prefix << "content error: " << error.what() << "\n";
        StopEngine();
        return ExitCode::kContentError;
    } catch (const BadStartOption& error) {
        out << prefix << "error: " << error.what() << "\n";
        StopEngine();
        return ExitCode::kBadInput;
    }
}

void StopEngine() {
    engine::Engine::Reset();
    services::Services::Reset();
    engine::SaveStore::Close();
}

}  // namespace app
