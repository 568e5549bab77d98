/*
 * Loads recipe files or text through the shared recipe book: parse, add, then draw each name the
 * book returned. Recipes stay in the book between calls, so later loads can extend them. Errors
 * are not caught here, so the first one ends the load.
 */
#include "engine/art/ArtRecipes.h"

#include <algorithm>
#include <vector>

#include "engine/art/ArtRecipeBook.h"
#include "engine/content/ContentJson.h"
#include "engine/core/Log.h"

namespace engine {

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

int ArtRecipes::LoadAll(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        Log::Error("No art recipes: {0} is not a folder", folder.string());
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no set order. Sorting makes the last file win the same way each run
    // when names repeat, and decides which variant sets are known in time.
    std::sort(files.begin(), files.end());
    // Read every file before drawing, so a recipe may extend one from a later file.
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    std::vector<std::string> names;
    for (const auto& path : files) {
        const std::vector<std::string> made = book.Add(ReadContentJson(path), path.string());
        // A name made by two files is listed twice, so it is drawn and counted twice.
        names.insert(names.end(), made.begin(), made.end());
    }
    for (const std::string& name : names) book.Draw(name);
    return static_cast<int>(names.size());
}

}  // namespace engine
