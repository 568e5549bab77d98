// Fuzzes the content loader with what a modder could ship: one input holds a scene "Fuzz",
// the templates and tables it uses and an art recipe file, in the sections ContentSections.h
// describes. Only the engine's types are registered here (fuzz_game_content adds the game's).
// Loading must end in a content error or a built scene that runs two frames: never a
// crash, another exception or a hang. With CHIBI_FUZZ_SHOW set, each input's content
// errors are printed, to see how far a corpus input gets.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/art/ArtRecipes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/ContentSections.h"

namespace {

// Sprites live for the process, so inputs that draw many large ones would fill the memory
// of a long run; past this many bytes of sprites, art sections are skipped.
constexpr size_t kSpriteBytesBudget = size_t{256} * 1024 * 1024;

size_t SpriteBytes() {
    size_t bytes = 0;
    for (const std::string& name : engine::SpriteLibrary::Names()) {
        if (const engine::Sprite* sprite = engine::SpriteLibrary::Find(name)) bytes += sprite->Pixels().size();
    }
    return bytes;
}

void Show(const char* what, const engine::ContentError& error) {
    static const bool show = std::getenv("CHIBI_FUZZ_SHOW") != nullptr;
    if (show) std::cerr << what << ": " << error.what() << "\n";
}

const std::filesystem::path& ContentFolder() {
    static const std::filesystem::path folder = fuzz::ProcessScratchFolder("chibi-fuzz-content") / "content";
    return folder;
}

}  // namespace

// Once for the process, before libFuzzer times any input: quiet logging, the engine's types
// (they outlive every reset) and the scratch folder. Each input then resets the engine, so
// no input sees the objects another left.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Start();
    ContentFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ContentSections sections =
        fuzz::SplitContentSections(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path& folder = ContentFolder();
    std::filesystem::remove_all(folder);
    fuzz::WriteContentSections(sections, folder, "Fuzz");

    engine::Engine::Reset();
    engine::SceneManager::SetContentRoot(folder);
    try {
        if (!sections.art.empty() && SpriteBytes() < kSpriteBytesBudget) {
            engine::ArtRecipes::LoadText(sections.art, "fuzz-art.json");
        }
    } catch (const engine::ContentError& error) {
        Show("art", error);  // refused, as bad content should be; the scene is still tried
    }
    try {
        engine::SceneManager::LoadSceneNow("Fuzz");
        engine::Engine::Frames(2);
    } catch (const engine::ContentError& error) {
        Show("scene", error);  // refused, as bad content should be
    }
    engine::Engine::Reset();
    return 0;
}
