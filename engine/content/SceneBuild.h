#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneBuilder.h"

namespace engine {

class ContentReader;

// Builds a scene file into objects of a scene handle that is not live yet, in small steps
// so a loading screen can show progress: parse, one root object per step, then the
// references. The scene manager swaps the result in. Errors throw ContentError.
class SceneBuild final : public SceneBuilder {
public:
    SceneBuild(std::filesystem::path file, int sceneHandle);
    ~SceneBuild() override;

    // Makes the scene manager build scenes with this class (engine start-up).
    static void Install();

    float Step() override;
    void RunToEnd() override;
    bool IsDone() const override { return done_; }

private:
    std::unique_ptr<ContentReader> reader_;
    int sceneHandle_;
    nlohmann::json objects_;
    bool parsed_ = false;
    size_t nextRoot_ = 0;
    bool done_ = false;
};

}  // namespace engine
