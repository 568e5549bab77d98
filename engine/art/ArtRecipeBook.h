#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Sprite;

// The recipes read so far, by name, and how to draw one into a sprite (see ArtRecipes for
// the format). One instance for the process.
class ArtRecipeBook {
public:
    static ArtRecipeBook& Instance();

    // Remembers the recipes of one parsed file; throws ContentError (naming the file, and
    // the sprite and field where known) for a malformed file, whatever is wrong in it.
    // Returns the names of the sprites the file makes (variants expanded, bases skipped).
    std::vector<std::string> Add(const nlohmann::json& file, const std::string& fileName);
    // Draws the sprite NAME (a recipe or a recipe's variant) into the SpriteLibrary; a bad
    // recipe is a ContentError, as for Add.
    Sprite& Draw(const std::string& name);

private:
    struct Recipe {  // NOLINT(bugprone-exception-escape): moving JSON is noexcept
        nlohmann::json description;
        std::string file;
        nlohmann::json filePalette;
    };
    struct Target {  // NOLINT(bugprone-exception-escape): moving JSON is noexcept
        std::string recipe;
        nlohmann::json variant;  // null for the plain recipe
    };

    std::vector<std::string> AddRecipes(const nlohmann::json& file, const std::string& fileName);
    Sprite& DrawSprite(const std::string& name);
    // The recipe and its bases, base first.
    std::vector<const Recipe*> Chain(const std::string& name) const;
    nlohmann::json VariantsOf(const Recipe& recipe) const;

    std::map<std::string, Recipe> recipes_;
    std::map<std::string, Target> targets_;
    std::map<std::string, nlohmann::json> variantSets_;
};

}  // namespace engine
