// Fuzzes the content loader with what a modder could ship: one input holds a scene, the
// templates it uses and an art recipe file, in sections that start with a header line
//   #scene            the scene "Fuzz" (the text before any header is the scene too)
//   #template NAME    templates/NAME.json
//   #art              an art recipe file
// Loading must end in a content error or a built scene that runs two frames: never a
// crash, another exception or a hang. With CHIBI_FUZZ_SHOW set, each input's content
// errors are printed, to see how far a corpus input gets.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "engine/art/ArtRecipes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentName.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Sections {
    std::string scene;
    std::string art;
    std::map<std::string, std::string> templates;
};

Sections Split(std::string_view input) {
    Sections sections;
    std::string* current = &sections.scene;
    std::string ignored;  // a template section whose name is not a plain name
    size_t start = 0;
    while (start < input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        if (line == "#scene") {
            current = &sections.scene;
        } else if (line == "#art") {
            current = &sections.art;
        } else if (line.starts_with("#template ")) {
            const std::string name(line.substr(10));
            current = engine::IsPlainContentName(name) ? &sections.templates[name] : &ignored;
        } else {
            current->append(line);
            current->push_back('\n');
        }
        start = end + 1;
    }
    return sections;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Sprites live for the process, so inputs that draw many large ones would fill the memory
// of a long run; past this many bytes of sprites, art sections are skipped.
constexpr size_t kSpriteBytesBudget = 256u * 1024 * 1024;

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
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("chibi-fuzz-content-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const Sections sections = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path& folder = ContentFolder();
    std::filesystem::remove_all(folder);
    Write(folder / "scenes" / "Fuzz.json", sections.scene);
    for (const auto& [name, text] : sections.templates) Write(folder / "templates" / (name + ".json"), text);

    engine::Engine::Reset();
    engine::Engine::Start();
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
