#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

// Builds a scene file into the objects of a scene handle that is not live yet, in small steps
// so a loading screen can show progress. The scene manager only drives it; reading the file
// belongs to content, which installs the maker (SceneManager::SetSceneBuilderMaker). Errors
// throw ContentError.
class SceneBuilder {
public:
    using Maker = std::function<std::unique_ptr<SceneBuilder>(std::filesystem::path file, int sceneHandle)>;

    virtual ~SceneBuilder() = default;

    // Does the next piece of work and returns the fraction done, 0..1.
    virtual float Step() = 0;
    // Does all remaining work.
    virtual void RunToEnd() = 0;
    virtual bool IsDone() const = 0;
};

}  // namespace engine
