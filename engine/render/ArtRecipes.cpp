/*
 * Feeds JSON art recipes into the shared ArtRecipeBook, has the book draw each name it added, and
 * returns how many names that was. Adding comes before drawing: LoadText does both for one text,
 * LoadFile reads a file and passes it on, and LoadAll adds a whole folder before it draws
 * anything. Malformed input ends in a ContentError, whereas a missing folder is logged and counts
 * as 0.
 */
#include "engine/render/ArtRecipes.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/ArtRecipeBook.h"

namespace engine {

int ArtRecipes::LoadText(const std::string& text, const std::string& fileName) {
    // With exceptions off, a syntax error yields a discarded value, so the error thrown next can
    // name the file; the last flag allows comments in the JSON.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false, true);
    if (file.is_discarded()) throw ContentError(fileName, "", "", "is not valid JSON");
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    const std::vector<std::string> names = book.Add(file, fileName);
    for (const std::string& name : names) book.Draw(name);
    return static_cast<int>(names.size());
}

int ArtRecipes::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string(), "", "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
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
    // Directory iteration has no specified order; sorting makes adding and drawing repeatable.
    std::sort(files.begin(), files.end());
    // Read every file before drawing, so a recipe may extend one from a later file.
    ArtRecipeBook& book = ArtRecipeBook::Instance();
    std::vector<std::string> names;
    for (const auto& path : files) {
        std::ifstream in(path);
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false, true);
        if (file.is_discarded()) throw ContentError(path.string(), "", "", "is not valid JSON");
        const std::vector<std::string> made = book.Add(file, path.string());
        names.insert(names.end(), made.begin(), made.end());
    }
    for (const std::string& name : names) book.Draw(name);
    return static_cast<int>(names.size());
}

}  // namespace engine
