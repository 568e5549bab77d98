#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// One fuzz input split into the content files it stands for. The input is text in sections
// that start with a header line:
//   #scene            the scene (the text before any header is the scene too)
//   #template NAME    templates/NAME.json
//   #table NAME       tables/NAME.json
//   #art              an art recipe file
// A template or table whose NAME is not a plain content name is dropped.
struct ContentSections {
    std::string scene;
    std::string art;
    std::map<std::string, std::string> templates;
    std::map<std::string, std::string> tables;
};

// Splits `input` into its sections.
ContentSections SplitContentSections(std::string_view input);

// Writes the scene as scenes/SCENE.json and the templates and tables into their folders under
// `contentRoot` (the art is left to the caller). Returns the files' paths within `contentRoot`.
std::vector<std::filesystem::path> WriteContentSections(const ContentSections& sections,
                                                        const std::filesystem::path& contentRoot,
                                                        const std::string& sceneName);

// A folder of this process's own in the temporary folder, PREFIX-PID, empty when first asked
// for and removed when the process exits. Every call returns the first call's folder.
const std::filesystem::path& ProcessScratchFolder(const std::string& prefix);

}  // namespace fuzz
