/*
 * Keeps one process-wide map from name to sprite, which owns the sprites in it. Adding a known
 * name refills the stored object instead of swapping it, so its address holds.
 */
#include "engine/assets/SpriteLibrary.h"

#include <map>

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
    // Never destroyed: sprites may be referenced until the very end, after other statics
    // (the object table) are gone.
    static auto* sprites = new std::map<std::string, std::unique_ptr<Sprite>, std::less<>>();
    return *sprites;
}

}  // namespace

Sprite& SpriteLibrary::Add(std::unique_ptr<Sprite> sprite) {
    // The name is read through the pointer, so `sprite` must not be null.
    auto& slot = Sprites()[sprite->GetName()];
    if (!slot) {
        slot = std::move(sprite);
        return *slot;
    }
    // Pixels() returns a const reference, so a copy is made for SetPixels to take over.
    std::vector<uint8_t> pixels = sprite->Pixels();
    slot->SetPixels(sprite->Width(), sprite->Height(), std::move(pixels));
    slot->pivot = sprite->pivot;
    slot->unitsPerPixel = sprite->unitsPerPixel;
    return *slot;
}

Sprite* SpriteLibrary::Find(const std::string& name) {
    const auto it = Sprites().find(name);
    return it == Sprites().end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    // std::map iterates in key order, which gives the sorted result.
    for (const auto& [name, sprite] : Sprites()) names.push_back(name);
    return names;
}

}  // namespace engine
