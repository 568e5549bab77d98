// Fuzzes the game's own content: one input holds a scene, the templates and tables it uses, in
// the sections ContentSections.h describes (an art section is ignored: the content loader's
// target reads art). The game's types are registered and the engine is started as the headless
// game starts it, over a copy of the shipped content in which the input's scene, templates and
// tables stand beside (or in place of) the shipped ones, with a save folder of its own. The
// scene is loaded and played for a few frames; when it has a game manager, the run is started
// with a crowd, so gates, obstacles and fights meet the content's values. Loading must end in a
// content error or a scene that plays: never a crash, a sanitizer report, another exception or
// a hang. With CHIBI_FUZZ_SHOW set, each input's content errors are printed, to see how far a
// corpus input gets.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/AppOptions.h"
#include "app/startup/AppStartup.h"
#include "app/startup/FrameHooks.h"
#include "engine/art/ArtRecipes.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/ContentSections.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"

namespace {

// Frames before the run starts (Awake, Start, the generator's first frames), of 1/60 s, and
// frames of the run, of 1/20 s: three seconds of running carry the crowd into the first
// obstacles of a generated road.
constexpr int kFramesBeforeStart = 10;
constexpr int kFramesOfRun = 60;
constexpr float kRunFrameSeconds = 1.0f / 20.0f;
// The crowd the run starts with: enough to fill gates and fights, small enough to stay quick.
constexpr int kRunners = 30;
// The off-screen picture the last frame is drawn into: small, to keep each input quick.
constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 320;

struct Folders {
    std::filesystem::path content;
    std::filesystem::path saves;
};

// This process's folders in /tmp: a copy of the shipped content (its scenes left out) and an
// empty save folder. They go when the process exits.
const Folders& ProcessFolders() {
    static const Folders folders = [] {
        const std::filesystem::path& base = fuzz::ProcessScratchFolder("chibi-fuzz-game");
        Folders made{base / "content", base / "saves"};
        std::filesystem::create_directories(made.content);
        for (const auto& entry : std::filesystem::directory_iterator(CHIBI_FUZZ_CONTENT_DIR)) {
            if (entry.path().filename() == "scenes") continue;
            std::filesystem::copy(entry.path(), made.content / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
        return made;
    }();
    return folders;
}

// What lives for the process: quiet logging, the sprites of the shipped art and the off-screen
// picture.
void StartProcess(const Folders& folders) {
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetEchoInfo(false);
    app::RegisterAllTypes();
    engine::ArtRecipes::LoadAll(folders.content / "art");
    engine::Renderer::InitHeadless(kPictureWidth, kPictureHeight);
}

// The headless game's start for one input, over a new save folder and with a fixed seed.
// Throws ContentError when a content file (the input's or a shipped one) is refused.
void StartGame(const Folders& folders) {
    std::filesystem::remove_all(folders.saves);
    std::filesystem::create_directories(folders.saves);
    app::AppOptions options;
    options.headless = true;
    options.saveDir = folders.saves;
    options.seed = 1;
    app::StartEngineKeepingArt(options, folders.content);
    app::InstallFrameHooks({}, false);
}

// Puts the shipped content back where the input's files stood (`written`, within the content
// folder).
void RestoreShipped(const std::vector<std::filesystem::path>& written, const Folders& folders) {
    const std::filesystem::path shipped(CHIBI_FUZZ_CONTENT_DIR);
    for (const std::filesystem::path& file : written) {
        std::error_code ignored;
        std::filesystem::remove(folders.content / file, ignored);
        if (std::filesystem::is_regular_file(shipped / file, ignored)) {
            std::filesystem::copy_file(shipped / file, folders.content / file, ignored);
        }
    }
}

void Play() {
    engine::SceneManager::LoadSceneNow("Fuzz");
    engine::Engine::Frames(kFramesBeforeStart);
    if (!engine::SceneManager::FindObjectsOfType<game::GameManager>().empty()) {
        game::GameManager::Instance().GameStart();
    }
    if (!engine::SceneManager::FindObjectsOfType<game::ChibiManager>().empty()) {
        game::ChibiManager::Instance().CreateChibi(kRunners);
    }
    for (int frame = 0; frame < kFramesOfRun; ++frame) engine::Engine::Frame(kRunFrameSeconds);
    engine::Renderer::Render();
}

bool Showing() {
    static const bool show = std::getenv("CHIBI_FUZZ_SHOW") != nullptr;
    return show;
}

// How far the input got: a content error, or the state of the run it played.
void Show(const engine::ContentError& error) {
    if (Showing()) std::cerr << "content: " << error.what() << "\n";
}
void ShowPlayed() {
    if (!Showing()) return;
    const auto games = engine::SceneManager::FindObjectsOfType<game::GameManager>();
    const auto crowds = engine::SceneManager::FindObjectsOfType<game::ChibiManager>();
    std::cerr << "played: " << engine::SceneManager::FindObjectsOfType<engine::Transform>(true).size() << " objects";
    if (!games.empty()) std::cerr << ", run " << (games.front()->State ? "going" : "stopped");
    if (!crowds.empty()) std::cerr << ", crowd of " << crowds.front()->ChibiCountValue();
    std::cerr << "\n";
}

}  // namespace

// The process's start-up (the content copy, the types, the art's sprites) happens here, once,
// before libFuzzer times any input: on a slow or busy machine painting the art takes seconds,
// which must not count against the first input's time limit.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    StartProcess(ProcessFolders());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Folders& folders = ProcessFolders();
    const fuzz::ContentSections sections =
        fuzz::SplitContentSections(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::filesystem::path> written = fuzz::WriteContentSections(sections, folders.content, "Fuzz");
    try {
        StartGame(folders);  // checks every content file, the input's among them
        Play();
        ShowPlayed();
    } catch (const engine::ContentError& error) {
        Show(error);  // refused, as bad content should be
    }
    app::StopEngine();
    RestoreShipped(written, folders);
    return 0;
}
