#include "engine/art/ArtRecipes.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/art/ArtCache.h"
#include "engine/art/ArtHash.h"
#include "engine/art/ArtRecipeBook.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/render/GlyphMask.h"

// A fingerprint of the painter's own sources, made by the build (engine/CMakeLists.txt), so
// that a change to how art is painted never serves art painted the old way.
#ifndef CHIBI_PAINTER_VERSION
#error "CHIBI_PAINTER_VERSION is set by the build"
#endif

namespace engine {
namespace {

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every file's recipes into the book (none drawn yet), adding each file's name and
// recipes to `key` unless it is null. Returns the names of the sprites they make, in drawing
// order.
std::vector<std::string> ReadRecipes(const std::filesystem::path& folder, ArtHash* key) {
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    std::vector<std::string> names;
    for (const auto& path : RecipeFiles(folder)) {
        const nlohmann::json file = ReadContentJson(path);
        if (key) {
            key->Add(path.filename().string());
            key->Add(file.dump());
        }
        const std::vector<std::string> made = book.Add(file, path.string());
        names.insert(names.end(), made.begin(), made.end());
    }
    return names;
}

// Adds what glyphs are drawn with: the rasteriser's version and every font file's bytes (a
// missing font paints no text, which is art of its own).
void AddFonts(ArtHash& key) {
    key.Add(GlyphMask::RasterizerVersion());
    for (const auto& font : GlyphMask::FontFiles()) {
        key.Add(font.string());
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(font, error);
        std::ifstream in(font, std::ios::binary);
        std::string bytes(error ? 0 : static_cast<size_t>(size), '\0');
        if (error || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            key.Add(std::string_view("missing"));
            continue;
        }
        key.Add(bytes);
    }
}

// The painter: its sources, and the compiler that turned them into arithmetic.
void AddPainter(ArtHash& key) {
    key.Add(std::string_view(CHIBI_PAINTER_VERSION));
    key.Add(std::string_view(__VERSION__));
#ifdef __FMA__
    key.Add(std::string_view("fused multiply-add"));
#endif
    key.Add(static_cast<uint64_t>(ArtCache::kFormatVersion));
}

// Puts the cached sprites into the library when the cache holds exactly `names`.
bool TakeFromCache(const std::filesystem::path& file, uint64_t key, const std::vector<std::string>& names) {
    ArtCache::Contents cached = ArtCache::Read(file, key);
    if (cached.problem.empty() && cached.sprites.size() != names.size()) cached.problem = "it holds other sprites";
    for (size_t i = 0; cached.problem.empty() && i < names.size(); ++i) {
        if (cached.sprites[i]->GetName() != names[i]) cached.problem = "it holds other sprites";
    }
    if (!cached.problem.empty()) {
        Log::Info("Art cache {0} not used: {1}; painting {2} sprites", file.string(), cached.problem, names.size());
        return false;
    }
    for (auto& sprite : cached.sprites) SpriteLibrary::Add(std::move(sprite));
    Log::Info("Art: {0} sprites from the cache {1}", names.size(), file.string());
    return true;
}

}  // namespace

int ArtRecipes::LoadText(const std::string& text, const std::string& fileName) {
    const nlohmann::json file = ParseContentJson(text, fileName);
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    const std::vector<std::string> names = book.Add(file, fileName);
    for (const std::string& name : names) book.Draw(name);
    return static_cast<int>(names.size());
}

int ArtRecipes::LoadFile(const std::filesystem::path& file) {
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    const std::vector<std::string> names = book.Add(ReadContentJson(file), file.string());
    for (const std::string& name : names) book.Draw(name);
    return static_cast<int>(names.size());
}

int ArtRecipes::LoadAll(const std::filesystem::path& folder) { return LoadAll(folder, {}); }

int ArtRecipes::LoadAll(const std::filesystem::path& folder, const std::filesystem::path& cacheFolder) {
    if (!std::filesystem::is_directory(folder)) {
        Log::Error("No art recipes: {0} is not a folder", folder.string());
        return 0;
    }
    // Every file is read before anything is drawn, so a recipe may extend one from a later file.
    ArtHash key;
    const std::vector<std::string> names = ReadRecipes(folder, cacheFolder.empty() ? nullptr : &key);
    const int made = static_cast<int>(names.size());
    if (cacheFolder.empty()) {
        for (const std::string& name : names) ArtRecipeBook::Instance().Draw(name);
        return made;
    }
    AddFonts(key);
    AddPainter(key);
    const std::filesystem::path file = ArtCache::FileIn(cacheFolder);
    if (TakeFromCache(file, key.Value(), names)) return made;
    std::vector<const Sprite*> painted;
    painted.reserve(names.size());
    for (const std::string& name : names) painted.push_back(&ArtRecipeBook::Instance().Draw(name));
    if (const std::string problem = ArtCache::Write(file, key.Value(), painted); !problem.empty()) {
        Log::Info("Art cache {0} not written: {1}", file.string(), problem);
    }
    return made;
}

}  // namespace engine
