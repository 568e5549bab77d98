/*
 * Keeps two process-wide maps of materials, one filled by code and one by files parsed on demand.
 * Find looks in the code-made map, then among the loaded files, then on disk, and stores what it
 * reads. Create and CreateSky touch only the code-made map and change an existing entry in place,
 * so pointers handed out earlier stay good. The maps are shared without a lock, so calls must not
 * overlap across threads.
 */
#include "engine/assets/MaterialLibrary.h"

#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Skybox.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentName.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Library {
    std::map<std::string, std::unique_ptr<Material>, std::less<>> made;
    // Keyed by file path, so tests with their own content folders do not see each other's.
    std::map<std::string, std::unique_ptr<Material>, std::less<>> loaded;
};

Library& Materials() {
    // Never destroyed: materials may be referenced until the very end, after other statics
    // (the object table) are gone.
    static auto* library = new Library();
    return *library;
}

Color ReadColor(const nlohmann::json& value, const std::string& file, const std::string& field) {
    if (value.is_string()) {
        if (const std::optional<Color> parsed = Color::FromHex(value.get<std::string>())) return *parsed;
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
        float c[4] = {1, 1, 1, 1};
        bool numbers = true;
        for (size_t i = 0; i < value.size(); ++i) {
            // Once an element is not a number this stays false, and the remaining elements are not
            // read.
            numbers = numbers && value[i].is_number();
            if (numbers) c[i] = value[i].get<float>();
        }
        if (numbers) return {c[0], c[1], c[2], c[3]};
    }
    // Also reached by a string that FromHex refuses, not just by a wrong type or array length.
    throw ContentError(file, "", field, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

std::unique_ptr<Material> ReadMaterialFile(const std::filesystem::path& path, const std::string& name) {
    const std::string file = path.string();
    const nlohmann::json description = ReadContentJson(path);
    if (!description.is_object()) {
        throw ContentError(file, "", "", "is not a JSON object");
    }
    // A "sky" entry decides the kind before anything else is looked at, so stripe entries beside
    // it are not read.
    if (description.contains("sky")) {
        const auto& sky = description["sky"];
        if (!sky.is_object() || !sky.contains("top") || !sky.contains("bottom")) {
            throw ContentError(file, "", "sky", "a sky needs \"top\" and \"bottom\" colours");
        }
        auto skybox = std::make_unique<Skybox>(name, ReadColor(sky["top"], file, "sky.top"),
                                               ReadColor(sky["bottom"], file, "sky.bottom"));
        // Optional for a sky: without it the inherited colour stays the top colour, as the Skybox
        // constructor sets it.
        if (description.contains("color")) skybox->color = ReadColor(description["color"], file, "color");
        return skybox;
    }
    if (!description.contains("color")) throw ContentError(file, "", "color", "a material needs its \"color\"");
    auto material = std::make_unique<Material>(name, ReadColor(description["color"], file, "color"));
    if (description.contains("stripeColor")) {
        material->stripeColor = ReadColor(description["stripeColor"], file, "stripeColor");
    }
    if (description.contains("stripeLength")) {
        const auto& length = description["stripeLength"];
        // The type is tested first because get<double>() throws on a string. 0, -2 and 2000000 are
        // refused; 1000000 still passes.
        if (!length.is_number() || !(length.get<double>() > 0.0) || length.get<double>() > 1.0e6) {
            throw ContentError(file, "", "stripeLength", "expected a length in world units above 0");
        }
        material->stripeLength = length.get<float>();
    }
    return material;
}

}  // namespace

Material* MaterialLibrary::Find(const std::string& name) {
    Library& library = Materials();
    // Comes before the name check, so a code-made material can be found even under a name that
    // could not be a file's.
    if (const auto it = library.made.find(name); it != library.made.end()) return it->second.get();
    if (!IsPlainContentName(name)) return nullptr;
    const auto path = SceneManager::GetContentRoot() / "materials" / (name + ".json");
    const std::string key = path.string();
    if (const auto it = library.loaded.find(key); it != library.loaded.end()) return it->second.get();
    // A miss is not remembered, so a file that appears later is found by the next call.
    if (!std::filesystem::exists(path)) return nullptr;
    // Stored only after parsing succeeds: a ContentError leaves no entry behind, and the next Find
    // reads the file again.
    auto material = ReadMaterialFile(path, name);
    Material* result = material.get();
    library.loaded[key] = std::move(material);
    return result;
}

Material& MaterialLibrary::Create(const std::string& name, Color color) {
    auto& slot = Materials().made[name];
    if (!slot) slot = std::make_unique<Material>(name, color);
    if (dynamic_cast<Skybox*>(slot.get())) {
        Log::Error("Material \"{0}\" is a sky; it is not remade as a plain material.", name);
        return *slot;
    }
    // Only the colour changes here; an existing material keeps its stripes.
    slot->color = color;
    return *slot;
}

Skybox* MaterialLibrary::CreateSky(const std::string& name, Color top, Color bottom) {
    auto& slot = Materials().made[name];
    if (!slot) slot = std::make_unique<Skybox>(name, top, bottom);
    // A slot filled just above passes; the cast fails when Create made the name first.
    auto* sky = dynamic_cast<Skybox*>(slot.get());
    if (!sky) {
        Log::Error("Material \"{0}\" is a plain material; it is not remade as a sky.", name);
        return nullptr;
    }
    sky->topColor = top;
    sky->bottomColor = bottom;
    return sky;
}

}  // namespace engine
