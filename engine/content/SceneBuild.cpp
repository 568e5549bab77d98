/*
 * Turns a scene file into objects through repeated calls to Step, each doing one piece of work and
 * returning the progress so far. The parsed object list, the index of the next root and two flags
 * carry the state between calls. References are resolved last, since an object may refer to one in
 * a root that is read later.
 */
#include "engine/content/SceneBuild.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentReader.h"
#include "engine/scene/SceneManager.h"

namespace engine {

SceneBuild::SceneBuild(std::filesystem::path file, int sceneHandle)
    : reader_(std::make_unique<ContentReader>(std::move(file))), sceneHandle_(sceneHandle) {}

SceneBuild::~SceneBuild() = default;

void SceneBuild::Install() {
    SceneManager::SetSceneBuilderMaker([](std::filesystem::path file, int sceneHandle) {
        return std::make_unique<SceneBuild>(std::move(file), sceneHandle);
    });
}

float SceneBuild::Step() {
    if (done_) return 1.0f;
    if (!parsed_) {
        const nlohmann::json scene = reader_->ReadJson();
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
            reader_->Fail("objects", "a scene file is an object with a list \"objects\"");
        }
        // Unknown keys are refused, so a misspelt key is reported instead of being silently
        // ignored.
        for (const auto& [key, value] : scene.items()) {
            if (key != "objects" && key != "name" && key != "comment") reader_->Fail(key, "unknown scene key");
        }
        // The list is kept as a member because the parsed document is local to this step.
        objects_ = scene["objects"];
        parsed_ = true;
    } else if (nextRoot_ < objects_.size()) {
        reader_->ReadObject(objects_[nextRoot_++], nullptr, sceneHandle_);
    } else {
        reader_->ResolveReferences();
        done_ = true;
        return 1.0f;
    }
    // Parsing, each root and resolving count as one step each.
    const float total = static_cast<float>(objects_.size() + 2);
    // With three roots the total is 5: parsing returns 0.2, the roots 0.4, 0.6 and 0.8, and
    // resolving returns 1. An empty list gives 0.5 and then 1.
    const float finished = static_cast<float>(1 + nextRoot_);
    return finished / total;
}

// This also finishes a build that Step has already begun, continuing from the stored state.
void SceneBuild::RunToEnd() {
    while (!done_) Step();
}

}  // namespace engine
