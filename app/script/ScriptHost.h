#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace app {

// What the driver needs from the program around it.
struct ScriptHost {
    // Scene started by the "boot" command.
    std::string bootScene;
    // Folder that relative screenshot names are taken in ("" for the working folder).
    std::filesystem::path screenshotDir;
    // Draws the current scene and writes it as a PNG to `path`; returns an error text, or ""
    // when the file was written. Empty when no renderer could start.
    std::function<std::string(const std::filesystem::path& path)> saveScreenshot;
};

}  // namespace app
