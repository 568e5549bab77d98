#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// The named sprites of the process: drawn from art recipes at start-up (ArtRecipes::LoadAll)
// or made by code. Content refers to them as "sprite:NAME". Sprites live for the process, so
// a Ref<Sprite> taken once stays valid.
class SpriteLibrary {
public:
    // Adds `sprite` under its name. When a sprite of that name exists its pixels, pivot and
    // scale are replaced in place (existing references see the new picture) and that one is
    // returned.
    static Sprite& Add(std::unique_ptr<Sprite> sprite);
    // The sprite NAME, or nullptr.
    static Sprite* Find(const std::string& name);
    // Every sprite name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
