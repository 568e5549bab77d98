#include "engine/runtime/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/MaterialLibrary.h"
#include "engine/content/ContentName.h"
#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// The names (file stems) of the *.json entries in `folder` of the content root, sorted; none
// when there is no such folder. Entries that are not regular files are listed too: loading
// them by name would fail, so the check must see them. Names that are no content name
// ("a..b") are left out, since nothing can load them.
std::vector<std::string> ContentNames(const char* folder) {
    const std::filesystem::path path = SceneManager::GetContentRoot() / folder;
    std::vector<std::string> names;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return names;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().stem().string();
        if (it->path().extension() == ".json" && IsPlainContentName(name)) names.push_back(name);
    }
    if (error) throw ContentError(path.string(), "", "", "cannot be listed: " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void ContentCheck::LoadAll() {
    for (const std::string& name : ContentNames("tables")) Resources::LoadTable(name);
    for (const std::string& name : ContentNames("materials")) MaterialLibrary::Find(name);
    for (const std::string& name : ContentNames("templates")) Resources::LoadTemplate(name);
    for (const std::string& name : ContentNames("scenes")) SceneManager::CheckSceneBuilds(name);
}

}  // namespace engine
