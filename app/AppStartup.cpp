/*
 * Brings the engine up and down for a run, and finds the content folder and boot scene.
 * StartEngineOrReport reads app.json first and then calls StartEngine, so a bad boot scene is
 * reported before types, saves or art are touched. Its failure path and the normal end of a run
 * share StopEngine, which must therefore also cope with an engine that is half started or not
 * started at all.
 */
#include "app/AppStartup.h"


#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/DemoPaint.h"
#include "app/DemoSpinner.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Random.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ArtRecipes.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "services/Services.h"

namespace app {
namespace {

std::filesystem::path ExecutableFolder() {
    // SDL allocates this string and the caller must free it; the path takes its own copy first.
    // With no base path, the result is empty and the caller's "content" becomes relative to the
    // working directory.
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

std::filesystem::path FindContentFolder(const AppOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    const std::filesystem::path besideExecutable = ExecutableFolder() / "content";
    std::error_code error;
    // The error_code overload returns false for an unreadable path instead of throwing, so the
    // search falls through to the source tree.
    if (std::filesystem::is_directory(besideExecutable, error)) return besideExecutable;
    return CHIBI_SOURCE_CONTENT_DIR;
}

std::string ReadBootSceneName(const std::filesystem::path& contentRoot) {
    const std::filesystem::path file = contentRoot / "app.json";
    const nlohmann::json config = engine::ReadContentJson(file);
    if (!config.is_object()) throw engine::ContentError(file.string(), "", "", "is not a JSON object");
    const auto scene = config.find("bootScene");
    // The order matters: get<std::string>() on {"bootScene": 3} would throw the JSON library's own
    // exception, which StartEngineOrReport does not catch.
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
}

void StartEngine(const AppOptions& options, const std::filesystem::path& contentRoot) {
    engine::SceneManager::SetContentRoot(contentRoot);
    RegisterAllTypes();
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::SaveStore::Open(options.saveDir.empty() ? engine::UserDataFolder() : options.saveDir);
    // A bad recipe throws with the save store already open, which is why callers must still stop
    // the engine.
    engine::ArtRecipes::LoadAll(contentRoot / "art");
}

bool StartEngineOrReport(const AppOptions& options, const std::filesystem::path& contentRoot,
                         std::string& bootScene, std::ostream& out, const char* prefix) {
    try {
        bootScene = ReadBootSceneName(contentRoot);
        StartEngine(options, contentRoot);
        return true;
    } catch (const engine::ContentError& error) {
        out << prefix << "content error: " << error.what() << "\n";
        StopEngine();
        return false;
    }
}

void StopEngine() {
    engine::Engine::Reset();
    services::Services::Reset();
    engine::SaveStore::Close();
}

}  // namespace app
